// Any bytes as a settings file, with a section, a key and a value to write into it: what was
// written reads back exactly, every other key reads as before, and saving the same again
// changes nothing. The input is "section\0key\0value\0file"; missing parts take the logon
// window's section and key.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringDecoder>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "formats/profile_file.h"

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

// As the file holds it: a leading U+FEFF is part of the text.
QString decoded(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

bool sameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Every section-and-key pair the file seems to hold, by a reading simpler than the editor's:
// only the values matter, and those come from the editor itself.
QList<QPair<QString, QString>> keysOf(const QByteArray& contents)
{
    QList<QPair<QString, QString>> keys;
    QString section;
    QByteArray normalised = contents;
    normalised.replace("\r\n", "\n").replace('\r', '\n');
    for (const QByteArray& line : normalised.split('\n')) {
        const QByteArray text = line.trimmed();
        if (text.startsWith('[') && text.contains(']'))
            section = decoded(text.mid(1, text.indexOf(']') - 1));
        else if (text.contains('=') && !section.isEmpty())
            keys.append({section, decoded(line.left(line.indexOf('=')))});
        if (keys.size() == 24)
            break; // enough to catch a write that spills into its neighbours
    }
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) // NOLINT
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QList<QByteArray> parts = input.split('\0');
    QString section = QStringLiteral("USER");
    QString key = QStringLiteral("IDNM");
    QString value;
    QByteArray contents;
    if (parts.size() >= 4) {
        section = decoded(parts[0]);
        key = decoded(parts[1]);
        value = decoded(parts[2]);
        contents = input.mid(parts[0].size() + parts[1].size() + parts[2].size() + 3);
    } else {
        value = decoded(parts.value(0));
        contents = parts.size() > 1 ? input.mid(parts[0].size() + 1) : QByteArray();
    }
    if (!formats::profileEntryProblem(section, key, value).isEmpty())
        return 0; // a save refuses it before touching the file

    const QByteArray written = formats::withProfileValue(contents, section, key, value);
    const QString absent = QStringLiteral("\x01absent\x01");
    require(formats::profileValue(written, section, key, absent) == value,
            "the value reads back as written");
    for (const auto& [otherSection, otherKey] : keysOf(contents) + keysOf(written)) {
        if (sameName(otherSection, section) && sameName(otherKey, key))
            continue;
        require(formats::profileValue(written, otherSection, otherKey, absent) ==
                    formats::profileValue(contents, otherSection, otherKey, absent),
                "every other key reads as before");
    }
    require(formats::withProfileValue(written, section, key, value) == written,
            "saving the same again changes nothing");
    return 0;
}
