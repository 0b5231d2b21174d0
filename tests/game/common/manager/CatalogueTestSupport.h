// Helpers for the deal catalogue's tests: deal patterns, catalogue replies, stored rows.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Variant.h"
#include "support/DatabaseTest.h"

namespace catalogue_test {

struct Deal {
    int id;
    int complexity;
    std::string pattern;
};

// A distinct 104-character deal pattern for each k from 0 to 51.
std::string dealPattern(int k);
// Five deals: ids 901 and 902 of complexity 1, 903 of 2, 904 and 905 of 5.
const std::vector<Deal>& sampleDeals();
// The "shuffles" array of a catalogue reply as JSON text, consecutive deals of one complexity
// in one group; and as the engine's values.
std::string shufflesJson(const std::vector<Deal>& deals);
eng::VariantList shufflesList(const std::vector<Deal>& deals);
// A good catalogue reply holding `deals`.
std::string catalogueReply(const std::vector<Deal>& deals);

using testing_support::rowsAsText;
// "id complexity pattern" of every stored deal, in storage order.
std::vector<std::string> storedCatalogue();
// The same texts for `deals`.
std::vector<std::string> catalogueOf(const std::vector<Deal>& deals);
// Makes inserting a row of `table` whose `column` holds `value` fail, as a full disk would.
void failInsertsOf(const char* table, const char* column, int value);

}  // namespace catalogue_test
