// The web store on a stand-in localStorage (web/test-env.js) under node.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Log.h"
#include "platform/web/LocalStorageStore.h"

namespace pushfold {
namespace {

class LocalStorageStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        EM_ASM({
            localStorage.clear();
            globalThis.pushfoldStorageQuota = Infinity;
        });
        Log::SetEcho(Log::Echo::Silent);
        Log::ClearCaptured();
    }
    void TearDown() override { Log::SetEcho(Log::Echo::Stderr); }

    // clang-format off
    static std::string Raw(const char* name) {
        char* text = reinterpret_cast<char*>(EM_ASM_INT(
            {
                const v = localStorage.getItem(UTF8ToString($0));
                if (v === null)
                    return 0;
                const size = lengthBytesUTF8(v) + 1;
                const text = _malloc(size);
                stringToUTF8(v, text, size);
                return text;
            },
            name));
        if (text == nullptr) {
            return "<none>";
        }
        std::string value(text);
        std::free(text);
        return value;
    }
    // clang-format on
};

TEST_F(LocalStorageStoreTest, WritesAreInStorageWhenTheCallReturns) {
    LocalStorageStore store;
    store.SetInt("Language", 1);
    store.SetText("Language", "日本語");
    EXPECT_EQ(Raw("pushfold.i.Language"), "1");
    EXPECT_EQ(Raw("pushfold.t.Language"), "日本語");
    // A new store (a reload) reads them back; ints and texts are apart.
    LocalStorageStore again;
    EXPECT_EQ(again.GetInt("Language"), 1);
    EXPECT_EQ(again.GetText("Language"), "日本語");
    EXPECT_TRUE(again.HasInt("Language"));
    EXPECT_FALSE(again.HasInt("Other"));
    EXPECT_FALSE(again.HasText("Other"));
    EXPECT_EQ(again.GetInt("Other", 7), 7);
    EXPECT_EQ(again.GetText("Other"), "");
}

TEST_F(LocalStorageStoreTest, KeysOfOtherPrefixesAreNotSeen) {
    LocalStorageStore(std::string("a.")).SetInt("K", 5);
    EXPECT_FALSE(LocalStorageStore(std::string("b.")).HasInt("K"));
    EXPECT_EQ(Raw("a.i.K"), "5");
}

TEST_F(LocalStorageStoreTest, ExtremeIntegersRoundTripAndJunkReadsAsTheDefault) {
    LocalStorageStore store;
    store.SetInt("Low", INT32_MIN);
    store.SetInt("High", INT32_MAX);
    EXPECT_EQ(store.GetInt("Low"), INT32_MIN);
    EXPECT_EQ(store.GetInt("High"), INT32_MAX);
    EM_ASM({ localStorage.setItem("pushfold.i.Junk", "12abc"); });
    EXPECT_EQ(store.GetInt("Junk", -3), -3);
    EXPECT_FALSE(Log::TakeCaptured().empty()) << "a damaged value is reported";
}

TEST_F(LocalStorageStoreTest, AFullQuotaIsLoggedOnceAndTheValueLivesInMemory) {
    LocalStorageStore store;
    store.SetInt("Kept", 3);
    EM_ASM({ globalThis.pushfoldStorageQuota = 40; });
    store.SetText("Big", std::string(100, 'x'));
    store.SetText("Bigger", std::string(200, 'y'));
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("full"), std::string::npos) << lines[0].text;
    // Both refused values read back for this run; the stored one is intact.
    EXPECT_EQ(store.GetText("Big"), std::string(100, 'x'));
    EXPECT_TRUE(store.HasText("Bigger"));
    EXPECT_EQ(store.GetInt("Kept"), 3);
    EXPECT_EQ(Raw("pushfold.t.Big"), "<none>");
    // Room again: the next write of that key goes to storage.
    EM_ASM({ globalThis.pushfoldStorageQuota = Infinity; });
    store.SetText("Big", "small");
    EXPECT_EQ(Raw("pushfold.t.Big"), "small");
    EXPECT_EQ(LocalStorageStore().GetText("Big"), "small");
}

TEST_F(LocalStorageStoreTest, AFullQuotaTellsThePageOnceAndHeldValuesGoInWhenThereIsRoom) {
    EM_ASM({
        Module.pf = {};
        Module.pf.told = 0;
        Module.pf.storageFull = function() { Module.pf.told++; };
    });
    LocalStorageStore store;
    EM_ASM({ globalThis.pushfoldStorageQuota = 10; });
    EXPECT_FALSE(store.TrySetText("Row", std::string(100, 'r')));
    store.SetText("Setting", std::string(60, 's'));
    EXPECT_FALSE(store.TrySetInt("Count", 123456789));
    EXPECT_EQ(EM_ASM_INT({ return Module.pf.told; }), 1);
    // A refused try is not held: the caller keeps it. A refused set is.
    EXPECT_FALSE(store.HasText("Row"));
    EXPECT_EQ(store.GetText("Setting"), std::string(60, 's'));
    EM_ASM({ globalThis.pushfoldStorageQuota = Infinity; });
    EXPECT_TRUE(store.TrySetInt("Count", 1));
    EXPECT_EQ(Raw("pushfold.t.Setting"), std::string(60, 's')) << "written again with the next write";
    EXPECT_EQ(Raw("pushfold.i.Count"), "1");
    EM_ASM({ delete Module.pf; });
}

}  // namespace
}  // namespace pushfold
