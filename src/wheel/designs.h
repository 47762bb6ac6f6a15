#pragma once
// Known designs: for a pool of v numbers and t = 2, 3 or 4, five-number sets over the pool's
// positions 0 .. v-1 that hold every t of them, the smallest found offline by tools/wheel_designs
// from classical constructions and long searches. They are read from text and proved before
// any is used, so a damaged entry is refused and the search builds that wheel instead.
//
// The text: lines starting with '#' are comments. Each design is a line "v t count origin", then
// its sets, each as five base-32 digits (the positions, ascending: 0-9 then a-v), any number of
// sets a line with no space between them.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "wheel/guarantee.h"
#include "wheel/subsets.h"

namespace wheel {

struct KnownDesign
{
    int poolSize = 0;
    int matches = 0; // t: every t positions are in some set
    std::string origin;
    std::vector<Mask> sets;
};

class Catalogue
{
public:
    // Empty: every wheel comes from the search.
    Catalogue() = default;
    // Reads and proves every design of `text`; the ones that do not read or fail their proof
    // are left out, each with its reason.
    static Catalogue read(std::string_view text);

    // The design over a pool of `poolSize` numbers for t/t, or null.
    const KnownDesign* find(int poolSize, int matches) const;
    // Why the entry for that pool size and t was refused, in Japanese; empty when it was not.
    std::string refusal(int poolSize, int matches) const;
    // Why each refused entry was refused, in the text's order.
    const std::vector<std::string>& problems() const { return problems_; }
    int size() const { return static_cast<int>(designs_.size()); }

private:
    void refuse(int poolSize, int matches, std::string why);

    std::map<std::pair<int, int>, KnownDesign> designs_;
    std::map<std::pair<int, int>, std::string> refused_;
    std::vector<std::string> problems_;
};

// One design in the text's form, ending with a line break.
std::string designText(const KnownDesign& design);

// The designs shipped with the program, as text for Catalogue::read().
std::string shippedDesignText();

} // namespace wheel
