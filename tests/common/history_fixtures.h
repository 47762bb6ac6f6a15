#pragma once
// Well-formed histories of any length, built by a fixed rule, for tests that need many draws
// without depending on the shipped history file.

#include <QByteArray>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "history/draw_history.h"

namespace testsupport {

// The Heisei YYMMDD code of a date from 1989 to 2087.
inline std::string heiseiCodeOf(std::chrono::year_month_day date)
{
    const auto twoDigits = [](int value) {
        return std::string(1, static_cast<char>('0' + value / 10)) +
               static_cast<char>('0' + value % 10);
    };
    return twoDigits(static_cast<int>(date.year()) - 1988) +
           twoDigits(static_cast<int>(static_cast<unsigned>(date.month()))) +
           twoDigits(static_cast<int>(static_cast<unsigned>(date.day())));
}

// `count` draws a week apart ending at `lastDraw`, numbered 1..count, each with five different
// main numbers in ascending order and a bonus apart from them, drawn by a fixed pseudo-random
// rule from `seed`. Keep `lastDraw` minus `count` weeks after 1989.
inline history::DrawHistory weeklyHistory(int count, std::chrono::year_month_day lastDraw,
                                          std::uint64_t seed = 1)
{
    using namespace std::chrono;
    std::uint64_t state = seed;
    const auto next = [&state](int below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(below));
    };
    history::DrawHistory history;
    for (int d = 1; d <= count; ++d) {
        std::array<std::int16_t, 31> pool{};
        for (int n = 0; n < 31; ++n)
            pool[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(n + 1);
        for (int i = 0; i < 6; ++i) // the first six places of a shuffle
            std::swap(pool[static_cast<std::size_t>(i)],
                      pool[static_cast<std::size_t>(i + next(31 - i))]);
        history::DrawRecord record;
        record.firstItem = static_cast<std::int16_t>(d);
        record.dateCode = heiseiCodeOf(year_month_day{sys_days(lastDraw) - weeks{count - d}});
        std::copy(pool.begin(), pool.begin() + 5, record.mainNumbers.begin());
        std::sort(record.mainNumbers.begin(), record.mainNumbers.end());
        record.bonus = static_cast<std::int16_t>(-pool[5]);
        history.append(std::move(record));
    }
    return history;
}

// The history file text for `history` in the established layout: one record a line, CR LF.
inline QByteArray historyText(const history::DrawHistory& history)
{
    QByteArray text;
    for (int d = 1; d <= history.drawCount(); ++d) {
        const history::DrawRecord& r = history.draw(d);
        text +=
            QByteArray::number(r.firstItem) + ",\"" + QByteArray::fromStdString(r.dateCode) + "\"";
        for (auto n : r.mainNumbers)
            text += "," + QByteArray::number(n);
        text += "," + QByteArray::number(r.bonus) + "\r\n";
    }
    return text;
}

} // namespace testsupport
