// Times the search tab's listing of 1,000, 10,000 and 100,000 notes: the
// bare statement run through the data-access layer (every row stepped),
// and the result list filled and drawn on the screen, for "顯示所有的記事"
// and for a keyword search; with the process's memory growth for the
// listing beside the size of its rows' keys. Leaves the databases in
// `folder` ("search-<n>.mdb") for run.sh to time the sqlite3 program on.
//   search_bench folder [runs]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <psapi.h>
#include <string>
#include <vector>

#include "planner/mainwindow/NoteResultList.h"
#include "planner/mainwindow/SearchPage.h"
#include "planner/notestore/HexText.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/Statements.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace {

namespace ui = platform::ui;
namespace sql = notestore::sql;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof(counters));
    // Wine reports the committed private memory as the page-file use.
    return std::max(counters.PrivateUsage, counters.PagefileUsage);
}

// `count` notes over the days from 2000 on, a tenth of them with 會議.
void Fill(platform::db::Database& db, int count) {
    platform::db::Database::Transaction transaction(db);
    for (int i = 0; i < count; ++i) {
        notestore::NoteRecord note;
        const int dayIndex = i / 8;
        note.Build_year = 2000 + dayIndex / 336;
        note.Build_month = 1 + dayIndex / 28 % 12;
        note.Build_day = 1 + dayIndex % 28;
        note.Build_ID = 1 + i % 8;
        note.BeginTime = "0" + std::to_string(i % 8) + ":00";
        note.EndTime = "09:30";
        note.Alarm_Date = "2000/1/1";
        note.Content = "第 " + std::to_string(i + 1) + " 筆記事" +
                       (i % 10 == 0 ? "：週一會議" : "：電話與報告") + "\r\n第二行的說明文字";
        note.Alarm_Flag = i % 3 == 0;
        note.Note_Flag = i % 5 == 0;
        db.RunCommand(sql::InsertNote(note));
    }
    transaction.Commit();
}

// Runs the statement and steps every row, as the list's one statement does.
void Bare(platform::db::Database& db, const std::string& statement) {
    db.RunQuery(statement);
    int64_t rows = 0;
    for (; !db.Eof(); db.Next()) rows += db.FieldByName("Build_ID").AsInteger() > 0;
    db.CloseQuery();
    if (rows < 0) std::fprintf(stderr, "no rows\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: search_bench folder [runs]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    ui::Form form("TTForm_SearchBench", {1012, 718});
    auto& panel = form.Add<ui::Panel>(nullptr, "TPanel_SearchPlan", {0, 54, 1012, 664});
    const std::string keyword = "會議";
    sql::SearchCriteria byKeyword;
    byKeyword.Keyword = keyword;
    const std::string keywordStatement = sql::SelectSearch(byKeyword);
    const std::string keywordHex = notestore::EncodeHexField(keyword);

    // One page over one connection, which opens each size's file in turn.
    platform::db::Database db;
    planner::mainwindow::SearchPage page(form, panel, db, folder);
    auto& label = *form.Find<ui::Label>("TLabel_SearchCount");
    planner::mainwindow::NoteResultList& list = page.Results();
    form.Show();
    ui::ProcessMessages();

    std::printf(
        "| notes | all: statement (ms) | all: list on screen (ms) | of which drawing (ms) | "
        "keyword: statement (ms) | keyword: list on screen (ms) | of which drawing (ms) | "
        "memory growth (KB) | keys (KB) |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (int count : {1000, 10000, 100000}) {
        const std::string file = folder + "\\search-" + std::to_string(count) + ".mdb";
        DeleteFileW(std::wstring(file.begin(), file.end()).c_str());
        db.Open(file, platform::db::OpenMode::Create);
        db.RunScript(notestore::NoteSchemaSql());
        Fill(db, count);
        double drawing = 0;  // of the last listing: the rows drawn on the screen
        const auto listed = [&](const std::string& statement, const std::string& hex) {
            const auto start = Clock::now();
            list.FillNoteList(label, statement, hex);
            const auto filled = Clock::now();
            RedrawWindow(list.View().Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            drawing = Milliseconds(Clock::now() - filled);
            return Milliseconds(Clock::now() - start);
        };
        const auto bare = [&](const std::string& statement) {
            const auto start = Clock::now();
            Bare(db, statement);
            return Milliseconds(Clock::now() - start);
        };
        std::vector<double> allBare, allList, keyBare, keyList, allDrawing, keyDrawing;
        size_t growth = 0;
        for (int run = 0; run < runs; ++run) {
            list.Clear();
            allBare.push_back(bare(sql::SelectAllLiveNotes()));
            const size_t before = PrivateBytes();
            allList.push_back(listed(sql::SelectAllLiveNotes(), {}));
            allDrawing.push_back(drawing);
            const size_t after = PrivateBytes();
            growth = std::max(growth, after - std::min(before, after));
            list.Clear();
            keyBare.push_back(bare(keywordStatement));
            keyList.push_back(listed(keywordStatement, keywordHex));
            keyDrawing.push_back(drawing);
        }
        const double a = Median(allBare), al = Median(allList), k = Median(keyBare),
                     kl = Median(keyList);
        std::printf("| %d | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %zu | %zu |\n", count, a, al,
                    Median(allDrawing), k, kl, Median(keyDrawing), growth / 1024,
                    count * sizeof(notestore::NoteKey) / 1024);
        page.ClearNotePreview();
    }
    db.Close();
    std::printf("\nstatements: %s\n           %s\n", sql::SelectAllLiveNotes().c_str(),
                keywordStatement.c_str());
    return 0;
}
