#include "game/excerpt.h"

namespace game {

std::string excerpt(std::string_view text, int maxCodePoints)
{
    // Counted in characters for the reader, and in bytes too: text that is not UTF-8 (a file in
    // Shift_JIS, say) can run on in bytes that never start a character.
    const std::size_t maxBytes = 4 * static_cast<std::size_t>(maxCodePoints);
    const auto continues = [&text](std::size_t i) {
        return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    };
    int codePoints = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool newCharacter = !continues(i) && ++codePoints > maxCodePoints;
        if (!newCharacter && i < maxBytes)
            continue;
        // A cut inside a well-formed character moves back to its start.
        std::size_t cut = i;
        while (cut > 0 && i - cut < 3 && continues(cut))
            --cut;
        if (continues(cut))
            cut = i;
        return std::string(text.substr(0, cut)) + "…";
    }
    return std::string(text);
}

} // namespace game
