// Sending an agent somewhere by naming a command. Commands keep nothing about an agent, so one container serves all.
//
// Whoever chooses goes in this order: IsExecutable (and, to stay on a floor, IsLayerMatched), ExecuteCommand,
// SetActivationLock.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/kinds/ownership_type.h"
#include "engine/log.h"
#include "engine/text/enum_names.h"
#include "world/agents/ai_base.h"

namespace mall {

// Whether a shop of the type is open on that floor's layer.
bool IsShopOnLayer(OwnershipType type, int layer);

// TName is the enumeration of the commands; its None is the empty reference.
template <class TAgent, class TName>
class AICommandsContainer {
public:
    using Name = TName;

    class AICommand {
    public:
        AICommand(Name commandName, OwnershipType type) : name(commandName), ownershipType(type) {}
        virtual ~AICommand() = default;

        const Name name;
        // Null for a command that leads to no shop.
        const OwnershipType ownershipType;

        std::string Type() const { return EnumName(name); }

        virtual void Execute(TAgent& agent) const = 0;
        virtual bool IsExecutable() const = 0;
        // Keeps others from choosing the same destination for a while.
        virtual void SetActivationLock() const = 0;
        virtual bool IsLayerMatched(int layer) const { return IsShopOnLayer(ownershipType, layer); }
    };

    void ExecuteCommand(TAgent& agent, Name name) const {
        if (const AICommand* command = FindOrReport(name, LogLevel::Error)) command->Execute(agent);
    }

    bool IsExecutable(Name name) const { return commandMap_.contains(name) && commandMap_.at(name)->IsExecutable(); }

    bool IsLayerMatched(Name name, int layer) const {
        const AICommand* command = FindOrReport(name, LogLevel::Warning);
        return command && command->IsLayerMatched(layer);
    }

    void SetActivationLock(Name name) const {
        if (const AICommand* command = FindOrReport(name, LogLevel::Warning)) command->SetActivationLock();
    }

    std::vector<const AICommand*> CommandsView() const {
        std::vector<const AICommand*> commands;
        for (const auto& [name, command] : commandMap_) commands.push_back(command.get());
        return commands;
    }

protected:
    void Add(std::unique_ptr<AICommand> command) {
        const Name name = command->name;
        commandMap_[name] = std::move(command);
    }

private:
    const AICommand* FindOrReport(Name name, LogLevel level) const {
        if (const auto found = commandMap_.find(name); found != commandMap_.end()) return found->second.get();
        Log::Write(level, "❌ No command found for type: " + EnumName(name));
        return nullptr;
    }

    std::map<Name, std::unique_ptr<AICommand>> commandMap_;
};

// An agent, TSelf, that takes the commands of a TContainer.
template <class TContainer, class TSelf>
class CommandableAI : public AIBase {
public:
    using CommandName = typename TContainer::Name;

    // For whoever is debugging; no rule reads it.
    std::string LastExecutedCommand;

    virtual const TContainer& CommandContainer() const = 0;

    void ExecuteCommand(CommandName command) {
        if (!Accepts(command)) return;
        LastExecutedCommand = EnumName(command);
        CommandContainer().ExecuteCommand(static_cast<TSelf&>(*this), command);
    }

    void SetActivationLock(CommandName command) const {
        if (Accepts(command)) CommandContainer().SetActivationLock(command);
    }

private:
    static bool Accepts(CommandName command) {
        const bool isEmpty = command == CommandName::None;
        if (!isEmpty && IsEnumDefined(command)) return true;
        Log::Error("Invalid command type: {}", isEmpty ? "" : EnumName(command));
        return false;
    }
};

}  // namespace mall
