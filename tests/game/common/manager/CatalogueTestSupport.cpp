// Deal patterns, catalogue replies and stored rows for the catalogue's tests.
#include "CatalogueTestSupport.h"

#include "common/manager/core/DatabaseManager.h"
#include "common/utils/CommonUtils.h"
#include "model/DatabaseResult.h"
#include "model/DatabaseRow.h"
#include "vexa/utils/JsonUtils.h"

namespace catalogue_test {
namespace {

// Builds one list of deals in the forms the catalogue's tests need: the server's JSON reply, the
// parsed list and the expected table rows. storedCatalogue and catalogueOf use the same text
// layout, so their results can be compared directly. failInsertsOf makes the database refuse a
// chosen row.
const char* const kCards[] = {"AC", "2C", "3C", "4C", "5C", "6C", "7C", "8C", "9C", "TC", "JC",
                              "QC", "KC", "AD", "2D", "3D", "4D", "5D", "6D", "7D", "8D", "9D",
                              "TD", "JD", "QD", "KD", "AS", "2S", "3S", "4S", "5S", "6S", "7S",
                              "8S", "9S", "TS", "JS", "QS", "KS", "AH", "2H", "3H", "4H", "5H",
                              "6H", "7H", "8H", "9H", "TH", "JH", "QH", "KH"};

}  // namespace

// Rotates the card list by k places: k = 1 starts at 2C and ends with AC. Values of k from 0 to 51
// give different patterns of 104 characters; 52 repeats 0.
std::string dealPattern(int k) {
    std::string pattern;
    for (int i = 0; i < 52; ++i) {
        pattern += kCards[(i + k) % 52];
    }
    return pattern;
}

const std::vector<Deal>& sampleDeals() {
    static const std::vector<Deal> deals = {
        {901, 1, dealPattern(1)}, {902, 1, dealPattern(2)}, {903, 2, dealPattern(3)},
        {904, 5, dealPattern(4)}, {905, 5, dealPattern(5)},
    };
    return deals;
}

// Groups only neighbours of equal complexity, so the deals must come sorted: complexities 1, 2, 1
// would open three groups. An empty list gives [].
std::string shufflesJson(const std::vector<Deal>& deals) {
    std::string json = "[";
    // Means that no group is open yet, so no deal may have complexity -1.
    int group = -1;
    for (const Deal& deal : deals) {
        if (deal.complexity != group) {
            json += group == -1 ? "" : "]},";
            json += string_format("{\"complexity\":%d,\"patterns\":[", deal.complexity);
            group = deal.complexity;
        } else {
            json += ",";
        }
        json += string_format("{\"pattern\":\"%s\",\"id\":%d}", deal.pattern.c_str(), deal.id);
    }
    return json + (group == -1 ? "]" : "]}]");
}

eng::VariantList shufflesList(const std::vector<Deal>& deals) {
    return vexa::utils::JsonUtils::parse(shufflesJson(deals)).asList();
}

std::string catalogueReply(const std::vector<Deal>& deals) {
    return "{\"status\":\"OK\",\"shuffles\":" + shufflesJson(deals) + "}";
}

std::vector<std::string> storedCatalogue() {
    // Rows come in rowid order, while catalogueOf keeps the order of its argument.
    return rowsAsText("SELECT id, complexity, pattern FROM shuffle ORDER BY rowid");
}

std::vector<std::string> catalogueOf(const std::vector<Deal>& deals) {
    std::vector<std::string> rows;
    for (const Deal& deal : deals) {
        rows.push_back(string_format("%d %d %s", deal.id, deal.complexity, deal.pattern.c_str()));
    }
    return rows;
}

// The trigger aborts the insert of the row whose column equals value. In SQLite, ABORT undoes just
// that statement, so rows inserted earlier stay unless the caller rolls back. The trigger name is
// fixed, so a database takes one such trigger at a time.
void failInsertsOf(const char* table, const char* column, int value) {
    const std::string sql = string_format(
        "CREATE TRIGGER fail_midway BEFORE INSERT ON %s WHEN NEW.%s = %d "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
        table, column, value);
    DatabaseManager::getInstance()->executeQuery(sql.c_str());
}

}  // namespace catalogue_test
