// Screenshot scenes of the summary memos (see scripts/screenshot): the left
// column of the day page (the day calendar over the memo area) with each
// kind of memo chosen and a memo of that kind stored, in a form just wide
// enough for the column; and the memo lookup of the search tab on a panel
// of the search tab's colour, with a week memo found.
#include <windows.h>

#include <memory>
#include <string>

#include "planner/mainwindow/DayPlanPage.h"
#include "planner/mainwindow/SummaryMemoArea.h"
#include "planner/mainwindow/SummaryMemoLookup.h"
#include "planner/notestore/MemoStore.h"
#include "planner/notestore/NoteDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/gallery/Gallery.h"

namespace {

namespace ui = platform::ui;
using planner::calendar::Date;
using planner::mainwindow::MemoKeyFor;
using planner::mainwindow::MemoKindChoice;
using platform::ui::gallery::Scene;
using platform::ui::gallery::Stage;

// The memo keys and the calendar's today both come from this day.
constexpr Date kShownDay{2024, 3, 8};

class TTForm_MemoDemo : public ui::Form {
public:
    // The form is 360 wide against the 1012-wide page panel, so only the page's left column lies
    // inside it.
    explicit TTForm_MemoDemo(MemoKindChoice kind) : Form("TTForm_MemoDemo", {360, 664}) {
        SetCaption("Dorvel");
        const std::string pick = m_folder.File(notestore::kDatabaseFileName);
        m_db.Open(pick, platform::db::OpenMode::Create);
        m_db.RunScript(notestore::NoteSchemaSql());
        const struct {
            MemoKindChoice kind;
            const char* text;
        } memos[] = {
            {MemoKindChoice::Year,
             "今年目標\r\n1. 完成新版本上線\r\n2. 每週運動三次\r\n3. 讀完十二本書\r\n\r\n"
             "家庭旅遊：暑假 花蓮"},
            {MemoKindChoice::Month,
             "三月\r\n- 3/15 繳交季報\r\n- 3/22 部門聚餐\r\n- 月底前更新網站 www.example.com"},
            {MemoKindChoice::Week,
             "本週重點\r\n週一 專案會議\r\n週三 客戶拜訪\r\n週五 提交測試報告"},
            {MemoKindChoice::Others, "常用電話\r\n總機 02-2345-6789\r\n維修 0800-000-123"},
        };
        // A memo of every kind is stored for the shown day, each under the key MemoKeyFor gives.
        // The kind argument then picks which memo is shown.
        for (const auto& memo : memos)
            notestore::WriteMemo(m_db, MemoKeyFor(memo.kind, kShownDay), memo.text);

        auto& panel = Add<ui::Panel>(nullptr, "TPanel_DayPlan", {0, 0, 1012, 664});
        m_page =
            std::make_unique<planner::mainwindow::DayPlanPage>(*this, panel, m_db, m_folder.Path());
        m_page->Calendar().Today = [] { return kShownDay; };
        m_page->SuppressCalendarEvents = true;
        m_page->Calendar().SetDate(kShownDay);
        m_page->RefreshDayPage();
        // The memo area takes the page's MemoArea panel and its own today function, fixed to the
        // shown day.
        m_memos = std::make_unique<planner::mainwindow::SummaryMemoArea>(
            *this, m_page->MemoArea(), m_db, [] { return kShownDay; });
        m_memos->ShowMemo(kind);
    }
    ~TTForm_MemoDemo() override {
        // The memo area goes before the page whose panel it uses, and both go before the window
        // handle.
        m_memos.reset();
        m_page.reset();
        DestroyHandle();
    }

private:
    platform::db::testing::TempFolder m_folder;
    platform::db::Database m_db;
    std::unique_ptr<planner::mainwindow::DayPlanPage> m_page;
    std::unique_ptr<planner::mainwindow::SummaryMemoArea> m_memos;
};

class TTForm_MemoLookupDemo : public ui::Form {
public:
    TTForm_MemoLookupDemo() : Form("TTForm_MemoLookupDemo", {340, 260}) {
        SetCaption("Dorvel");
        const std::string pick = m_folder.File(notestore::kDatabaseFileName);
        m_db.Open(pick, platform::db::OpenMode::Create);
        m_db.RunScript(notestore::NoteSchemaSql());
        notestore::WriteMemo(m_db, MemoKeyFor(MemoKindChoice::Week, kShownDay),
                             "本週重點\r\n週一 專案會議\r\n週三 客戶拜訪\r\n週五 提交測試報告");
        // The search panel's part that the lookup fills (9, 374 to 329, 630).
        auto& panel = Add<ui::Panel>(nullptr, "TPanel_SearchPlan", {-4, -370, 1012, 664});
        panel.SetColor(ui::RGBColor(236, 241, 248));
        // The lookup reads the same database the week memo was written to.
        m_lookup = std::make_unique<planner::mainwindow::SummaryMemoLookup>(*this, panel, m_db);
        // Both pickers are set to the shown day, so the week chosen is the one that holds the
        // memo.
        m_lookup->ResetPickers(kShownDay, kShownDay);
        m_lookup->ChooseKind(MemoKindChoice::Week);
        // Searching in the constructor puts the found memo on screen before the capture.
        m_lookup->SearchMemo();
    }
    ~TTForm_MemoLookupDemo() override {
        m_lookup.reset();
        DestroyHandle();
    }

private:
    platform::db::testing::TempFolder m_folder;
    platform::db::Database m_db;
    std::unique_ptr<planner::mainwindow::SummaryMemoLookup> m_lookup;
};

std::vector<Scene> Scenes() {
    // Each memo scene builds its own form for one kind, so no state carries between scenes.
    auto show = [](MemoKindChoice kind) {
        return [kind](Stage& stage) {
            TTForm_MemoDemo demo(kind);
            demo.CentreOn(nullptr);
            stage.Capture(demo);
            demo.ShowModal();
        };
    };
    return {
        {"memo-year", "the day calendar over the year memo", show(MemoKindChoice::Year)},
        {"memo-month", "the day calendar over the month memo", show(MemoKindChoice::Month)},
        {"memo-week", "the day calendar over the week memo", show(MemoKindChoice::Week)},
        {"memo-others", "the day calendar over the others memo", show(MemoKindChoice::Others)},
        {"memo-lookup", "the memo lookup of the search tab with a week memo found",
         [](Stage& stage) {
             // The same pattern as the memo scenes: ShowModal keeps the stack-held form up until
             // it is closed.
             TTForm_MemoLookupDemo demo;
             demo.CentreOn(nullptr);
             stage.Capture(demo);
             demo.ShowModal();
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    // The gallery receives the command line and the five scenes.
    return platform::ui::gallery::RunGallery(argc, argv, Scenes());
}
