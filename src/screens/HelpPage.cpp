#include "screens/HelpPage.h"

#include <string>

#include "engine/Node.h"
#include "framework/SceneAccess.h"

namespace pushfold {

namespace {

constexpr LocalizedText kTitle{"The power number and Nash", "パワーナンバーとナッシュ"};
// Broken by hand: the label has no wrapping.
constexpr LocalizedText kBody{
    "<b>The power number</b> is a rule of thumb: push when your effective M (your stack against the blinds\n"
    "and antes, times the players still to act) is no more than the hand's number.\n"
    "\n"
    "<b>Nash push/fold</b> is the equilibrium of the spot: everyone has the same stack, the first player in\n"
    "pushes or folds, and each player behind calls or folds, every one playing the best answer to the\n"
    "others. Chip EV counts the chips won and lost. Where the equilibrium pushes a hand only some of\n"
    "the time, both answers are right.\n"
    "\n"
    "<b>ICM</b> counts prize money instead of chips. With pay jumps ahead (a final table, the bubble,\n"
    "a satellite) the chips you can lose are worth more than those you can win, so pushes and calls\n"
    "get tighter.\n"
    "\n"
    "<b>Why they part:</b> the rule gives each hand one number for every seat and stack, while the\n"
    "equilibrium is solved for this seat, stack and ante. The spots where they part are the ones\n"
    "worth learning.",
    "<b>パワーナンバー</b>は目安のルールです。有効M値（ブラインドとアンティに対するスタックに、\n"
    "後ろの人数を掛けたもの）がハンドの数字以下ならオールインします。\n"
    "\n"
    "<b>ナッシュのプッシュ／フォールド</b>はその場面の均衡です。全員が同じスタックで、最初の人が\n"
    "オールインかフォールドを選び、後ろの人はそれぞれコールかフォールドを選びます。全員が\n"
    "ほかの人に対して最善の手を打ちます。チップEVは得失チップで数えます。ある頻度でだけ\n"
    "プッシュするハンドは、どちらの答えも正解です。\n"
    "\n"
    "<b>ICM</b>はチップの代わりに賞金で数えます。賞金の段差が近い（ファイナルテーブル、バブル、\n"
    "サテライト）と、失うチップの価値が得るチップより大きくなり、プッシュもコールも狭くなります。\n"
    "\n"
    "<b>答えが分かれる理由：</b>ルールは席やスタックにかかわらずハンドに数字が一つですが、\n"
    "均衡はこの席・スタック・アンティのために解かれます。分かれる場面こそ覚える価値があります。"};
constexpr LocalizedText kBack{"Close", "閉じる"};

}  // namespace

void HelpPage::Show(Node& popup, Language language) {
    SceneAccess::SetText(popup, "Title", std::string(kTitle.In(language)));
    SceneAccess::SetText(popup, "Body", std::string(kBody.In(language)));
    SceneAccess::SetText(popup, "ButtonBack/Text", std::string(kBack.In(language)));
    popup.Show();
}

}  // namespace pushfold
