// Whether a database file on disk is one the game can use: SQLite's own integrity answer and the
// tables and columns the managers read and write.
#pragma once

#include <string>

enum class DatabaseFileState {
    Usable,    // intact, with every table and column the game uses
    Unusable,  // not a database, damaged, or without the game's tables
    Unknown,   // no answer: the file cannot be opened or read just now (locked, busy, I/O)
};

class DatabaseFileCheck {
  public:
    // Inspects the file at `path` through a connection of its own, closed before it returns;
    // it changes nothing (a hot journal aside). A missing file is Unknown. `reason` (when
    // given) receives SQLite's words for an Unusable or Unknown answer.
    static DatabaseFileState inspect(const std::string& path, std::string* reason = nullptr);
};
