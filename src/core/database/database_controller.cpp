/*
 * Loads the tables of one configuration into a map by id, checks them, and answers the typed
 * lookups from it. Load gathers the mistakes of every table before it stops with the list. The
 * getters share CellAt, which goes through the one instance, so without an instance they read as
 * empty. DatabaseEntryProvider passes its data set id and row id to the entries on its node.
 */
#include "core/database/database_controller.h"

#include <algorithm>
#include <iterator>

#include "core/database/table_checks.h"
#include "core/singletons.h"
#include "engine/log.h"
#include "engine/storage/text_assets.h"

namespace mall {

namespace {

// A missing controller, table, row or column ends in the same static cell, so there is something
// to refer to in each case.
const DataCell& CellAt(std::string_view dataSetId, std::string_view itemId, std::string_view propertyId) {
    static const DataCell absent;
    const DataSet* dataSet = DatabaseController::FindDataSet(dataSetId);
    const DataCell* cell = dataSet ? dataSet->Find(itemId, propertyId) : nullptr;
    return cell ? *cell : absent;
}

}  // namespace

void DatabaseController::AddCheck(TableCheck check) { laterChecks_->push_back(std::move(check)); }

void DatabaseController::OnValidate() {
    if (!instance_) Load();
}

void DatabaseController::OnCreate() {
    // The instance is settled first, so that a later copy reads nothing. loaded_ spares a second
    // read when OnValidate has already loaded this component.
    if (KeepAsOnlyInstance(instance_, *this) && !loaded_) Load();
}

void DatabaseController::Load() {
    loaded_ = true;
    std::vector<std::string> mistakes;
    // A file that cannot be read is told as such, beside the mistakes of those that could.
    const auto orUnreadable = [&mistakes](const auto& read) {
        try {
            read();
            return true;
        } catch (const UnreadableFile& unreadable) {
            mistakes.emplace_back(unreadable.what());
            return false;
        }
    };
    // A config that was set beforehand wins. If the shipped one cannot be read, an empty one takes
    // its place, because the loop below and Find both dereference config.
    bool allRead = config || orUnreadable([this] { config = DatabaseConfig::Shipped(); });
    if (!config) config = DatabaseConfig{};
    for (const DataSetConfig& dataSetConfig : config->allDataSets) {
        // &= runs its right side even when allRead is already false, so one unreadable file does
        // not hide the mistakes of the tables after it.
        allRead &= orUnreadable([&] {
            DataSet dataSet(dataSetConfig);
            std::ranges::move(CheckTable(dataSetConfig, dataSet), std::back_inserter(mistakes));
            dataSets_.emplace(dataSetConfig.id, std::move(dataSet));
        });
    }
    // A later check would take a table it was not given for an empty one, and tell a mistake that is not there.
    for (const TableCheck& later : *laterChecks_) {
        // The check is handed this controller, since under OnValidate there is no instance for the
        // static lookups to use.
        if (allRead) orUnreadable([&] { std::ranges::move(later(*this), std::back_inserter(mistakes)); });
    }
    Require(mistakes.empty(), "the game cannot use its tables as they stand:\n" + ListMistakes(std::move(mistakes)));
}

const DataSet* DatabaseController::FindDataSet(std::string_view dataSetId) {
    return instance_ ? instance_->Find(dataSetId) : nullptr;
}

const DataSet* DatabaseController::Find(std::string_view dataSetId) const {
    const auto found = dataSets_.find(dataSetId.empty() ? config->mainDataSetId : dataSetId);
    return found == dataSets_.end() ? nullptr : &found->second;
}

int DatabaseController::GetInt(std::string_view dataSetId, std::string_view itemId, std::string_view propertyId) {
    return CellAt(dataSetId, itemId, propertyId).integer;
}

float DatabaseController::GetFloat(std::string_view dataSetId, std::string_view itemId, std::string_view propertyId) {
    return CellAt(dataSetId, itemId, propertyId).number;
}

std::string DatabaseController::GetString(std::string_view dataSetId, std::string_view itemId,
                                          std::string_view propertyId) {
    return CellAt(dataSetId, itemId, propertyId).text;
}

bool DatabaseController::GetBool(std::string_view dataSetId, std::string_view itemId, std::string_view propertyId) {
    return CellAt(dataSetId, itemId, propertyId).flag;
}

void DatabaseEntryProvider::SetEntryID(std::string newEntryId) {
    if (!entryId.empty()) entryId = std::move(newEntryId);
}

void DatabaseEntryProvider::OnCreate() {
    const auto entries = node().GetAll<IDatabaseEntry>();
    if (entries.empty()) {
        Log::Error(
            "[Database] Could not provide properties for entry: {}. Make sure that associated components derive "
            "from IDatabaseEntry interface.",
            entryId);
    }
    for (const Ref<IDatabaseEntry> entry : entries) entry->LoadDatabaseProperties(customDataSetId, entryId);
}

}  // namespace mall
