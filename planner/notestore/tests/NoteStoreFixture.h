#pragma once
// A program folder in a scratch folder holding a "Pick.mdb" made from the
// template the build made, opened as the program opens it.
#include <gtest/gtest.h>

#include <string>

#include "planner/notestore/NoteRecord.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"

namespace notestore::testing {

std::string TemplatePath();

// A note of a day with the program's usual values and the given text.
NoteRecord MakeNote(int year, int month, int day, const std::string& text);

class NoteStoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    std::string Pick() const;
    // Number of rows `sql` (a SELECT) gives.
    int64_t Count(const std::string& sql);

    platform::db::testing::TempFolder folder;
    platform::db::Database db;
};

}  // namespace notestore::testing
