// The checked-in table of the packaged deal catalogue: one proven deal a line.
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace solver {

constexpr int kComplexities = 7;

// A line: the 104-character pattern, its complexity (1 to 7) and its solution in the notation
// of Notation.h, separated by spaces. Lines that are empty or start with "#" are comments.
struct CatalogueEntry {
    std::string pattern;
    int complexity = 0;
    std::string solution;  // the moves, separated by spaces
};

class CatalogueError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads every entry; throws CatalogueError naming the line for a pattern that is not 52
// distinct cards, a complexity outside 1 to 7, or a solution that is missing or not in the
// notation. `source` names the table in the messages.
std::vector<CatalogueEntry> readCatalogue(std::istream& table, const std::string& source);
std::vector<CatalogueEntry> readCatalogueFile(const std::string& path);

// Writes the comment lines (each given without its "# "), then one line per entry.
void writeCatalogue(std::ostream& table, const std::vector<std::string>& comments,
                    const std::vector<CatalogueEntry>& entries);

}  // namespace solver
