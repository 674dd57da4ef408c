#include "framework/Vek_LayoutController.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/TemplateLoader.h"
#include "framework/LocalizedLabels.h"
#include "framework/Vek_Asset.h"
#include "framework/Vek_LayoutBase.h"
#include "framework/Vek_PopupBase.h"
#include "framework/Vek_SystemLayout.h"
#include "platform/Log.h"
#include "platform/Result.h"

namespace pushfold {

namespace {

constexpr const char* kNotAddedWarning = "は Vek_Asset に Add されていません。命名規則によるロードをします。";

// The second "_"-separated piece of a key ("Layout_Title" -> "Title").
std::string NamingPiece(std::string_view name) {
    const auto first = name.find('_');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto rest = name.substr(first + 1);
    return std::string(rest.substr(0, rest.find('_')));
}

// The one line for a layout that could not be made: the reason and every
// file tried, as the loader reported them.
void LogMissing(const std::string& key, const Failure& failure) {
    // {0} the key, {1} the files tried (or why none was).
    constexpr LocalizedText kMissing{"Vek_LayoutController: cannot build the template of \"{0}\"; tried: {1}",
                                     "Vek_LayoutController:「{0}」のテンプレートを作れません。試したパス: {1}"};
    std::string tried = failure.TriedList();
    if (failure.kind == Failure::Kind::Broken && !failure.tried.empty()) {
        tried += " (" + failure.what + ")";
    }
    Log::Error(Fill(kMissing.In(StoredLanguage()), {key, tried}));
}

template <class T, class Call>
void CallController(Node& node, const std::string& key, const char* what, Call call) {
    T* controller = node.GetComponent<T>();
    if (!controller) {
        Log::Error("Vek_LayoutController: the root of \"" + key + "\" has no " + what);
        return;
    }
    // A failing set-up must not keep the fade from coming back in.
    try {
        call(*controller);
    } catch (const std::exception& e) {
        Log::Error("Vek_LayoutController: \"" + key + "\" failed to start: " + e.what());
    }
}

}  // namespace

void Vek_LayoutController::Initialize() {
    TF = GetNode();
    // Destroy detaches at once, so take the list first.
    std::vector<Node*> left;
    for (const auto& child : GetNode()->GetChildren()) {
        left.push_back(child.get());
    }
    for (Node* child : left) {
        child->Destroy();
    }
}

std::unique_ptr<Node> Vek_LayoutController::Create(const std::string& key, std::string_view namingSource) {
    if (Vek_Asset::IsAdded(key)) {
        Result<std::unique_ptr<Node>> node = TemplateLoader::Global().TryInstantiate(Vek_Asset::ResourcePath(key));
        if (!node) {
            LogMissing(key, node.failure());
            return nullptr;
        }
        return std::move(*node);
    }
    Log::Warning(key + kNotAddedWarning);
    const std::string piece = NamingPiece(namingSource);
    if (piece.empty()) {
        constexpr LocalizedText kNoPiece{"(\"{0}\" has no second \"_\"-separated piece)",
                                         "(「{0}」に「_」で区切られた二つ目の部分がありません)"};
        LogMissing(key, Failure{Failure::Kind::NotFound,
                                Fill(kNoPiece.In(StoredLanguage()), {std::string(namingSource)}), {}});
        return nullptr;
    }
    Result<std::unique_ptr<Node>> node = TemplateLoader::Global().TryInstantiate("Layout/" + piece + "/" + key);
    if (!node) {
        LogMissing(key, node.failure());
        return nullptr;
    }
    return std::move(*node);
}

void Vek_LayoutController::ChangeLayout(const std::string& layoutName) {
    // The first screen comes straight in: a fade from black over black would
    // only keep the player waiting.
    if (!activeLayout.Get()) {
        SwitchTo(layoutName);
        return;
    }
    auto prepared = std::make_shared<Prepared>();
    if (Node* tf = TF.Get()) {
        if (auto* controller = tf->GetComponent<Vek_LayoutController>()) {
            controller->StartRoutine(controller->Prepare(layoutName, prepared));
        }
    }
    Vek_SystemLayout::BlackOut([layoutName, prepared] { SwitchTo(layoutName, prepared.get()); });
}

Coroutine Vek_LayoutController::Prepare(std::string layoutName, std::shared_ptr<Prepared> prepared) {
    // Not in the frame of the tap, which has its own work; the fade takes
    // several frames more.
    co_await NextFrame{};
    if (!prepared->built) {
        prepared->compact = TemplateLoader::Global().IsCompact();
        prepared->tree = Create(layoutName, layoutName);
        prepared->built = true;
    }
}

void Vek_LayoutController::SwitchTo(const std::string& layoutName, Prepared* prepared) {
    Node* tf = TF.Get();
    if (!tf) {
        Log::Error("Vek_LayoutController: cannot switch to \"" + layoutName +
                   "\": Initialize was not called");
        Vek_SystemLayout::BlackIn();
        return;
    }
    // Built before the old layout goes, so a miss leaves it standing. The new
    // tree stays inert until it is added, so nothing of it runs early.
    const bool compact = TemplateLoader::Global().IsCompact();
    // A tree built for the other form (the window crossed over during the
    // fade) is built again.
    std::unique_ptr<Node> created = prepared && prepared->built && prepared->compact == compact
                                        ? std::move(prepared->tree)
                                        : Create(layoutName, layoutName);
    if (prepared) {
        prepared->built = true;  // a Prepare still waiting builds nothing now
    }
    if (!created) {
        Vek_SystemLayout::BlackIn();
        return;
    }
    activeLayoutCompact = compact;
    std::vector<Node*> old;
    for (const auto& child : tf->GetChildren()) {
        old.push_back(child.get());
    }
    for (Node* child : old) {
        child->Destroy();
    }
    // The old tree goes (and is freed) in this frame, the new one comes in
    // the next: the screen is black for both, and one frame holding both
    // would be the longest of the change.
    auto* controller = tf->GetComponent<Vek_LayoutController>();
    if (!old.empty() && controller) {
        controller->StartRoutine(controller->AttachNextFrame(layoutName, std::move(created)));
        return;
    }
    Attach(*tf, layoutName, std::move(created));
}

Coroutine Vek_LayoutController::AttachNextFrame(std::string layoutName, std::unique_ptr<Node> created) {
    co_await NextFrame{};
    if (Node* tf = TF.Get()) {
        Attach(*tf, layoutName, std::move(created));
    }
}

void Vek_LayoutController::Attach(Node& tf, const std::string& layoutName, std::unique_ptr<Node> created) {
    Node* node = tf.AddChild(std::move(created));
    node->SetLocalScale({1, 1, 1});
    node->SetLocalPosition({0, 0, 0});
    activeLayout = node;
    CallController<Vek_LayoutBase>(*node, layoutName, "Vek_LayoutBase",
                                   [](Vek_LayoutBase& c) { c.OnActiveLayout(); });
    activeLayoutName = layoutName;
    Vek_SystemLayout::BlackIn();
}

void Vek_LayoutController::OpenPopup(const std::string& popupName) {
    Node* tf = TF.Get();
    if (!tf) {
        Log::Error("Vek_LayoutController: cannot open \"" + popupName + "\": Initialize was not called");
        return;
    }
    std::unique_ptr<Node> created = Create(popupName, activeLayoutName);
    if (!created) {
        return;
    }
    Node* node = tf->AddChild(std::move(created));
    node->SetLocalScale({1, 1, 1});
    node->SetLocalPosition({0, 0, -1000});
    CallController<Vek_PopupBase>(*node, popupName, "Vek_PopupBase",
                                  [](Vek_PopupBase& c) { c.OnActivePopup(); });
}

void Vek_LayoutController::OnScreenChanged() {
    if (!activeLayout.Get() || activeLayoutName.empty() ||
        TemplateLoader::Global().IsCompact() == activeLayoutCompact) {
        return;
    }
    // Noted now, so that further resizes during the fade ask for no second switch.
    activeLayoutCompact = TemplateLoader::Global().IsCompact();
    ChangeLayout(activeLayoutName);
}

void Vek_LayoutController::Reset() {
    TF.Reset();
    activeLayout.Reset();
    activeLayoutName.clear();
    activeLayoutCompact = false;
}

}  // namespace pushfold
