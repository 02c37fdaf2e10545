// The tuning tables, parsed once for the run.
//
//     DatabaseController::GetFloat("Times", "booster", "cooldown")
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/database/data_set.h"
#include "engine/per_run.h"
#include "engine/scene/component.h"

namespace mall {

// Outlasts its scene; a later copy destroys itself, without reading a table.
class DatabaseController final : public Component {
public:
    // Read when the component is created. Without one, the shipped tables are.
    std::optional<DatabaseConfig> config;

    // An empty data set id means the main one. Whatever is absent reads as 0, "" or false.
    static int GetInt(std::string_view dataSetId, std::string_view itemId, std::string_view propertyId);
    static float GetFloat(std::string_view dataSetId, std::string_view itemId, std::string_view propertyId);
    static std::string GetString(std::string_view dataSetId, std::string_view itemId, std::string_view propertyId);
    static bool GetBool(std::string_view dataSetId, std::string_view itemId, std::string_view propertyId);

    // Null when there is no such table.
    static const DataSet* FindDataSet(std::string_view dataSetId);

    // This one's table of that id, or null.
    const DataSet* Find(std::string_view dataSetId) const;

    // The mistakes, each with its file and row, of tables that only a later part of the game knows how to read.
    using TableCheck = std::function<std::vector<std::string>(const DatabaseController& tables)>;
    // For the rest of the run: each is run as soon as the tables are read, and stops the game with theirs. One added
    // after that waits for the next time they are read.
    static void AddCheck(TableCheck check);

    // Reads and checks every table, and stops with each row that the game cannot use as it stands.
    void OnValidate() override;
    void OnCreate() override;

private:
    void Load();

    static inline Ref<DatabaseController> instance_;
    static inline PerRun<std::vector<TableCheck>> laterChecks_;

    bool loaded_ = false;
    std::map<std::string, DataSet, std::less<>> dataSets_;
};

// A component that takes its values from one row of a table.
class IDatabaseEntry {
public:
    virtual void LoadDatabaseProperties(const std::string& databaseId, const std::string& entryId) = 0;

protected:
    ~IDatabaseEntry() = default;
};

// When it is created, tells every IDatabaseEntry on its node which row is theirs.
class DatabaseEntryProvider final : public Component {
public:
    std::string entryId;
    std::string customDataSetId;

    // A provider without an id stays without.
    void SetEntryID(std::string newEntryId);

    void OnCreate() override;
};

}  // namespace mall
