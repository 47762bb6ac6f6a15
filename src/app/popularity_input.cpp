#include "app/popularity_input.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <charconv>
#include <string_view>

#include "formats/regular_file.h"
#include "stats/engine_adapter.h"

namespace app {

namespace {

constexpr std::size_t PrizeFileLimit = 4u << 20; // about 40 times what 1,400 draws take
constexpr std::string_view Header =
    "draw,winners1,prize1,winners2,prize2,winners3,prize3,winners4,prize4,sales";

// Empty is unknown; anything but plain digits spoils the line.
bool readField(std::string_view text, std::optional<std::int64_t>& into)
{
    if (text.empty())
        return true;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || text[0] == '-')
        return false;
    into = value;
    return true;
}

std::optional<PrizeRow> readLine(std::string_view line)
{
    std::array<std::string_view, 10> fields{};
    std::size_t count = 0;
    for (;;) {
        const std::size_t comma = line.find(',');
        if (count == fields.size())
            return std::nullopt; // more fields than the header names
        fields[count++] = line.substr(0, comma);
        if (comma == std::string_view::npos)
            break;
        line.remove_prefix(comma + 1);
    }
    if (count != fields.size())
        return std::nullopt;
    PrizeRow row;
    std::optional<std::int64_t> draw;
    if (!readField(fields[0], draw) || !draw || *draw < 1 || *draw > 100000)
        return std::nullopt;
    row.draw = static_cast<int>(*draw);
    for (std::size_t t = 0; t < stats::TierCount; ++t)
        if (!readField(fields[1 + 2 * t], row.winners[t]) ||
            !readField(fields[2 + 2 * t], row.prizes[t]))
            return std::nullopt;
    if (!readField(fields[9], row.sales))
        return std::nullopt;
    return row;
}

} // namespace

stats::PaidDraws paidDraws(const history::DrawHistory& history, const std::vector<PrizeRow>& rows)
{
    const stats::Draws draws = stats::engine::drawsFrom(history);
    stats::PaidDraws paid(draws.size());
    for (std::size_t i = 0; i < draws.size(); ++i)
        paid[i].draw = draws[i];
    for (const PrizeRow& row : rows) {
        if (row.draw < 1 || static_cast<std::size_t>(row.draw) > paid.size())
            continue;
        stats::PaidDraw& p = paid[static_cast<std::size_t>(row.draw - 1)];
        p.winners = row.winners;
        p.prizes = row.prizes;
        p.sales = row.sales;
    }
    return paid;
}

std::vector<PrizeRow> readPrizeRowsBeside(const QString& historyFile)
{
    if (historyFile.isEmpty())
        return {};
    const QString path = QFileInfo(historyFile).dir().filePath(QStringLiteral("prizes.csv"));
    const files::ReadResult file =
        files::readRegularFile(QFile::encodeName(path).toStdString(), PrizeFileLimit);
    if (file.status != files::ReadStatus::Read)
        return {};
    std::string_view text = file.bytes;
    std::vector<PrizeRow> rows;
    bool header = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (header) {
            if (line != Header)
                return {};
            header = false;
            continue;
        }
        if (auto row = readLine(line))
            rows.push_back(*row);
    }
    return rows;
}

PopularityKeeper::PopularityKeeper(QObject* parent) : QObject(parent)
{
    connect(&watcher_, &QFutureWatcherBase::finished, this, [this] {
        // A finish of a fit replaced by a newer one can still be on its way.
        if (watcher_.isRunning() || watcher_.isCanceled() || watcher_.future().resultCount() == 0)
            return;
        stats::PopularityModel fitted = watcher_.result();
        if (!fitted.fitted)
            return;
        model_ = std::move(fitted);
        emit modelChanged();
    });
}

PopularityKeeper::~PopularityKeeper()
{
    watcher_.waitForFinished();
}

void PopularityKeeper::refit(stats::PaidDraws paid)
{
    // The fit takes well under a second and cannot be interrupted; a newer one waits for it.
    watcher_.waitForFinished();
    const bool had = model_.has_value();
    model_.reset();
    const auto usable = std::count_if(paid.begin(), paid.end(), [](const stats::PaidDraw& p) {
        return p.winners[0] && stats::ticketsSold(p).count > 0.0;
    });
    if (usable >= stats::MinimumDraws)
        watcher_.setFuture(QtConcurrent::run(
            [](const stats::PaidDraws& draws) { return stats::fitPopularity(draws); },
            std::move(paid)));
    if (had)
        emit modelChanged();
}

} // namespace app
