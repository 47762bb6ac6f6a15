/*
 * Builds the status texts by joining fixed lines with LineBreak; only nextDrawNotice inserts
 * values, the draw number as decimal text and the date as given.
 */
#include "predict/notices.h"

namespace predict {

std::string whimNotice()
{
    // The first literal is wrapped in std::string so each + appends; bare character pointers
    // cannot be added.
    return std::string("気まぐれな大予想結果です。") + LineBreak + "あくまで気まぐれです！" +
           LineBreak + "運を天に任せましょうネ？？？";
}

std::string staleNotice()
{
    return std::string("過去分析用データを最新版のものに更新して下さい。") + LineBreak +
           "大予想結果に影響する場合があります。";
}

std::string nextDrawNotice(int nextDrawNumber, const std::string& formattedNextDrawDate)
{
    return "第 " + std::to_string(nextDrawNumber) + "回　大予想分！" + LineBreak + "＜次回　" +
           formattedNextDrawDate + "（火）分＞";
}

} // namespace predict
