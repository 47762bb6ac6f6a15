#pragma once
// What the windows that change the history are lent: the history to read and one way to replace
// it, and the same for the prizes. They never own the draws; whoever owns them saves the file and
// rebuilds what derives from it (the calendar, the companion table) before replaceHistory returns.

#include <QString>

#include <optional>
#include <vector>

#include "history/draw_history.h"
#include "history/prize_table.h"

namespace app {

class HistoryEditor
{
public:
    virtual ~HistoryEditor() = default;
    virtual const history::DrawHistory& history() const = 0;
    // Saves `next` as the whole history and reloads it. On failure nothing has changed, and the
    // message (Japanese, naming the file and the reason) is ready to show.
    virtual std::optional<QString> replaceHistory(history::DrawHistory next) = 0;
    // Why no change can be saved now (a history that failed to load, a folder that may not be
    // written into), ready to show before the user is asked anything; none while one can.
    virtual std::optional<QString> writeRefusal() const { return std::nullopt; }

    // What each draw paid, as far as known; editors that hold only draws know none.
    virtual const history::PrizeTable& prizes() const
    {
        static const history::PrizeTable none;
        return none;
    }
    // Saves `prizes` as the draw's row of the prize file (a row with nothing known goes). On
    // failure nothing has changed and the message is ready to show.
    virtual std::optional<QString> setDrawPrizes(const history::DrawPrizes& prizes)
    {
        (void)prizes;
        return QStringLiteral("賞金を保存する場所がありません。");
    }
    // Puts every figure `rows` know into the prize file in one save, keeping what they leave
    // unknown.
    virtual std::optional<QString> addKnownPrizes(const std::vector<history::DrawPrizes>& rows)
    {
        (void)rows;
        return QStringLiteral("賞金を保存する場所がありません。");
    }
};

} // namespace app
