/*
 * Reads the prize file as a regular file under PrizeFileLimit, stamps its bytes, then parses them
 * into a table. Saving formats the table and refuses text that would not parse back to that same
 * table. It then hands the bytes to saveBesideHistory, with a check that no draw the current file
 * holds loses its row, apart from `dropping`.
 */
#include "formats/prize_file.h"

#include <QDir>
#include <QFile>

#include "formats/regular_file.h"

namespace formats {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

PrizeReading loadPrizeTable(const QString& path)
{
    PrizeReading reading;
    const std::string name = QFile::encodeName(path).toStdString();
    const files::ReadResult read = files::readRegularFile(name, history::PrizeFileLimit);
    if (read.status == files::ReadStatus::Missing) {
        reading.missing = true;
        return reading;
    }
    if (read.status != files::ReadStatus::Read) {
        reading.fault = QStringLiteral("賞金データ「%1」").arg(shown(path)) +
                        QString::fromStdString(files::reasonText(read, history::PrizeFileLimit));
        return reading;
    }
    // The stamp is set before parsing, so a file that fails to parse still carries one, and a
    // later save can replace it only if it is unchanged.
    reading.stamp = stampOfBytes(read.bytes);
    if (const auto error =
            history::parsePrizeTable(read.bytes, shown(path).toStdString(), reading.table))
        reading.fault = QString::fromStdString(error->message);
    return reading;
}

SaveOutcome savePrizeTable(const QString& path, const history::PrizeTable& table,
                           const HistoryStamp& expected, std::optional<int> dropping)
{
    const std::string text = history::formatPrizeTable(table);
    history::PrizeTable readBack;
    if (history::parsePrizeTable(text, path.toStdString(), readBack) || !(readBack == table)) {
        SaveOutcome refused;
        static_cast<Result&>(refused) = Result::failure(
            QStringLiteral("賞金データ「%1」を保存できません。書き込むと読み戻せない内容です。")
                .arg(shown(path)));
        return refused;
    }
    BesideSave how;
    how.label = QStringLiteral("賞金データ");
    how.limit = history::PrizeFileLimit;
    how.expected = expected;
    // Captures by reference, which holds because saveBesideHistory runs before this function
    // returns. Example: the file holds draws 5 and 6 and `table` holds 5; with `dropping` 6 the
    // save goes ahead, and with none it is refused naming 第6回.
    how.keeps = [&](const std::optional<QByteArray>& previous) -> std::optional<QString> {
        if (!previous)
            return std::nullopt;
        history::PrizeTable held;
        const std::string_view bytes(previous->constData(),
                                     static_cast<std::size_t>(previous->size()));
        if (const auto error = history::parsePrizeTable(bytes, path.toStdString(), held))
            return QStringLiteral("今のファイルが読めないため、書き込みません。") +
                   QString::fromStdString(error->message);
        for (const history::DrawPrizes& row : held.rows())
            if (row.draw != dropping && !table.find(row.draw))
                return QStringLiteral("ファイルにある第%1回の賞金が消えてしまうため、"
                                      "書き込みません。")
                    .arg(row.draw);
        return std::nullopt;
    };
    return saveBesideHistory(path, QByteArray::fromStdString(text), how);
}

} // namespace formats
