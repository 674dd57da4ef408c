#include "engine/ComponentRegistry.h"

#include <utility>

namespace pushfold {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry instance = [] {
        ComponentRegistry registry;
        RegisterEngineComponents(registry);
        return registry;
    }();
    return instance;
}

void ComponentRegistry::Register(std::string typeName, Factory factory, Reader reader) {
    entries_.insert_or_assign(std::move(typeName), Entry{std::move(factory), std::move(reader)});
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view typeName) const {
    auto it = entries_.find(typeName);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::GetTypeNames() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) {
        names.push_back(name);
    }
    return names;
}

void RegisterEngineComponents(ComponentRegistry& registry) {
    (void)registry;  // filled in as the drawing components land
}

}  // namespace pushfold
