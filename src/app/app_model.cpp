#include "app/app_model.h"

#include <QFile>

#include "formats/history_file.h"

#include <utility>

namespace app {

AppModel::AppModel(QObject* parent) : QObject(parent) {}

QStringList AppModel::loadHistoryFile(const QString& file)
{
    historyFile_ = file;
    history::DrawHistory draws;
    if (!file.isEmpty()) {
        if (const auto error =
                formats::loadDrawHistory(QFile::encodeName(file).toStdString(), draws)) {
            // The user keeps a working program (whim mode) and the download page to fetch a
            // good file.
            setHistory({});
            return {QString::fromStdString(error->message)};
        }
    }
    return setHistory(std::move(draws));
}

std::optional<QString> AppModel::replaceHistory(history::DrawHistory next)
{
    if (const formats::Result saved = formats::saveDrawHistory(historyFile_, next); !saved)
        return saved.reason;
    setHistory(std::move(next));
    return std::nullopt;
}

QStringList AppModel::setHistory(history::DrawHistory draws)
{
    QStringList faults;
    // Data narrowing ranks the latest draw only.
    draws.setAnalysisWindowStart(draws.drawCount());
    auto outcome = history::buildDrawCalendar(draws, historyFile_.toStdString());
    if (const auto* error = std::get_if<history::CalendarError>(&outcome)) {
        faults << QString::fromStdString(error->message);
        draws.clear();
        calendar_.reset();
    } else {
        calendar_ = std::get<std::optional<history::DrawCalendar>>(outcome);
    }
    history_ = std::move(draws);
    companions_ = history::buildCompanionTable(history_);
    emit historyChanged();
    return faults;
}

} // namespace app
