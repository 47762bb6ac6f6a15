#pragma once
// Stand-ins for the owner of the history, for the windows that change it.

#include <QFile>
#include <QString>

#include <optional>

#include "app/history_editor.h"
#include "formats/history_file.h"
#include "history/draw_history.h"
#include "history/prize_table.h"

namespace testsupport {

// Holds the history and the prizes in memory; counts the replacements and fails them with
// `failWith` when set.
class FakeHistoryEditor final : public app::HistoryEditor
{
public:
    explicit FakeHistoryEditor(history::DrawHistory initial = {}) : draws(std::move(initial)) {}

    const history::DrawHistory& history() const override { return draws; }
    std::optional<QString> replaceHistory(history::DrawHistory next) override
    {
        ++writes;
        if (failWith)
            return failWith;
        draws = std::move(next);
        return std::nullopt;
    }
    std::optional<QString> writeRefusal() const override { return refusal; }

    const history::PrizeTable& prizes() const override { return prizeTable; }
    std::optional<QString> setDrawPrizes(const history::DrawPrizes& row) override
    {
        ++prizeWrites;
        if (failWith)
            return failWith;
        prizeTable.set(row);
        return std::nullopt;
    }
    std::optional<QString> addKnownPrizes(const std::vector<history::DrawPrizes>& rows) override
    {
        ++prizeWrites;
        if (failWith)
            return failWith;
        for (const history::DrawPrizes& row : rows) {
            const history::DrawPrizes* held = prizeTable.find(row.draw);
            prizeTable.set(history::withKnown(held ? *held : history::DrawPrizes{}, row));
        }
        return std::nullopt;
    }

    history::DrawHistory draws;
    int writes = 0;
    std::optional<QString> failWith;
    std::optional<QString> refusal; // why every change is refused before anything is asked
    history::PrizeTable prizeTable;
    int prizeWrites = 0;
};

// Works on a real history file as the program's owner does: saves, then reads the file back.
class FileHistoryEditor final : public app::HistoryEditor
{
public:
    explicit FileHistoryEditor(const QString& path) : path_(path) { reload(); }

    const history::DrawHistory& history() const override { return draws_; }
    std::optional<QString> replaceHistory(history::DrawHistory next) override
    {
        ++writes;
        const formats::Result saved = formats::saveDrawHistory(path_, next);
        if (!saved)
            return saved.reason;
        reload();
        return std::nullopt;
    }

    int writes = 0;

private:
    void reload()
    {
        if (const auto error =
                formats::loadDrawHistory(QFile::encodeName(path_).toStdString(), draws_))
            qFatal("history file unreadable: %s", error->message.c_str());
    }

    QString path_;
    history::DrawHistory draws_;
};

} // namespace testsupport
