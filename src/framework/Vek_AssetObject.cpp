#include "framework/Vek_AssetObject.h"

namespace pushfold {

std::string Vek_AssetObject::Name() const {
    const auto slash = resourcePath.rfind('/');
    return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

}  // namespace pushfold
