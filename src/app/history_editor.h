#pragma once
// What the windows that change the history are lent: the history to read and one way to replace
// it. They never own the draws; whoever owns them saves the file and rebuilds what derives from it
// (the calendar, the companion table) before replaceHistory returns.

#include <QString>

#include <optional>

#include "history/draw_history.h"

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
};

} // namespace app
