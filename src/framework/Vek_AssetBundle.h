#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"
#include "framework/Vek_AssetObject.h"

namespace pushfold {

// A downloaded asset archive, unpacked into a folder of its own. Its assets
// are named as inside the archive ("Chips/Gold"), with the file endings of
// their kind left off.
class Vek_AssetBundle {
public:
    // `entries` are the archive's file names in the archive's order.
    Vek_AssetBundle(std::string name, std::filesystem::path folder, std::vector<std::string> entries);

    const std::string& GetName() const { return name_; }
    const std::filesystem::path& GetFolder() const { return folder_; }

    // The asset of that name, as the kind given, else as any kind.
    std::optional<Vek_AssetObject> Find(std::string_view fileName, std::optional<ResourceType> type) const;
    // Every sprite of the archive, in the archive's order.
    std::vector<Vek_AssetObject> AllSprites() const;

private:
    std::string name_;
    std::filesystem::path folder_;
    std::vector<std::string> entries_;
    Resources resources_;
};

}  // namespace pushfold
