#pragma once
// The note database's side of iCalendar exchange.
#include <string>

namespace platform::db {
class Database;
}

namespace notestore::ical {

// This database's identifier in the UIDs of its exported notes: made once,
// at random, and kept in the database (so a copy restored elsewhere keeps
// it, and another database never shares it).
std::string DatabaseIdentity(platform::db::Database& db);

}  // namespace notestore::ical
