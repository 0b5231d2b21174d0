// Table lines are checked as they are read, so a damaged table fails the build that reads it.
#include "solver/CatalogueTable.h"

#include <fstream>
#include <sstream>

#include "solver/DealPattern.h"
#include "solver/Notation.h"

namespace solver {
namespace {

// Reads and writes the catalogue's text form, turning each data line into an entry only after its
// three fields pass their checks. The pattern is parsed just for the exception it may throw, and
// the complexity is read as text so that "12" is refused, not cut to 1. The solution takes the
// rest of the line because it contains spaces itself, which is why the writer puts it last.
CatalogueEntry readLine(const std::string& line) {
    std::istringstream fields(line);
    CatalogueEntry entry;
    std::string complexity;
    fields >> entry.pattern >> complexity;
    parseDeal(entry.pattern);
    if (complexity.size() != 1 || complexity[0] < '1' || complexity[0] > '0' + kComplexities)
        throw CatalogueError("the complexity \"" + complexity + "\" is not 1 to 7");
    entry.complexity = complexity[0] - '0';
    std::getline(fields >> std::ws, entry.solution);
    if (parseSteps(entry.solution).empty())
        throw CatalogueError("the solution is missing");
    return entry;
}

}  // namespace

std::vector<CatalogueEntry> readCatalogue(std::istream& table, const std::string& source) {
    std::vector<CatalogueEntry> entries;
    std::string line;
    // Skipped lines are counted too, so the number in a message matches the line in the file.
    for (int number = 1; std::getline(table, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        // PatternError and CatalogueError both derive from runtime_error, so either is rethrown
        // here as a CatalogueError with the place in front.
        try {
            entries.push_back(readLine(line));
        } catch (const std::runtime_error& error) {
            throw CatalogueError(source + " line " + std::to_string(number) + ": " + error.what());
        }
    }
    return entries;
}

std::vector<CatalogueEntry> readCatalogueFile(const std::string& path) {
    std::ifstream table(path);
    if (!table)
        throw CatalogueError("cannot read " + path);
    return readCatalogue(table, path);
}

void writeCatalogue(std::ostream& table, const std::vector<std::string>& comments,
                    const std::vector<CatalogueEntry>& entries) {
    for (const std::string& comment : comments) {
        table << "# " << comment << "\n";
    }
    for (const CatalogueEntry& entry : entries) {
        table << entry.pattern << ' ' << entry.complexity << ' ' << entry.solution << "\n";
    }
}

}  // namespace solver
