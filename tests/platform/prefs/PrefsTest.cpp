/*
 * Checks how integer preferences are encoded, held in memory and written to disk, from the text
 * codec up to a running engine. The file tests write through one store or storage and then open a
 * second on the same path, so they judge what reached the disk and not what the first still
 * remembers. Tests that count or refuse saves use a storage in memory instead. A store takes
 * ownership of its storage, so these tests keep a raw pointer from before the move, which is valid
 * only while the store lives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/prefs/FilePrefsStorage.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {
// Gives each test a folder named after it, emptied at the start because nothing cleans up at the
// end. Files from the last run therefore stay on disk until the same test runs again.
struct PrefsFileTest : ::testing::Test {
    fs::path dir;
    std::string file;
    void SetUp() override {
        dir = fs::path(FRUITARC_TEST_TMP) / ("prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "prefs.json").string();
    }
    // Binary mode keeps the bytes exactly as given, which the comparison of damaged files relies
    // on. The stream is a temporary, so the file is closed when the statement ends.
    void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::string Read(const std::string& path) {
        std::stringstream s;
        s << std::ifstream(path).rdbuf();
        return s.str();
    }
};
}  // namespace

TEST_F(PrefsFileTest, WritesAreDurableByTheEndOfTheFrame) {
    {
        // The block ends the engine before the file is reread, so the second store does not meet a
        // folder still in use.
        EngineConfig c;
        c.seed = 1;
        c.prefsStorage = std::make_unique<FilePrefsStorage>(file);
        EngineFixture f(std::move(c));
        Prefs::SetInt("levelN", 4);
        Prefs::SetInt("kCurCoins", 120);
        EXPECT_FALSE(fs::exists(file));  // not before the frame ends
        f.Frames(1);
        EXPECT_TRUE(fs::exists(file));
        EXPECT_FALSE(fs::exists(file + ".tmp"));
    }
    PrefsStore reread(std::make_unique<FilePrefsStorage>(file));
    EXPECT_EQ(reread.GetInt("levelN"), 4);
    EXPECT_EQ(reread.GetInt("kCurCoins"), 120);
    EXPECT_EQ(reread.GetInt("missing", -3), -3);
    // Exactly the two keys set above were loaded, so the engine's run added none of its own.
    EXPECT_EQ(reread.LoadedKeyCount(), 2u);
    EXPECT_FALSE(reread.Recovered());
}

TEST_F(PrefsFileTest, DamagedFilesAreSetAsideAndDefaultsUsed) {
    const std::string good = EncodePrefs({{"levelN", 3}});
    // The binary case passes its length, 2 bytes plus 7 letters, because a plain C string would
    // end at the leading zero byte. Others are valid JSON of the wrong shape, or hold a number too
    // large for a signed 64-bit integer. Trailing spaces keep the last one valid JSON, so only its
    // size can rule it out.
    for (const std::string& damaged : {good.substr(0, good.size() / 2), std::string("\x00\x01garbage", 9),
                                       std::string("{\"format\":\"fruitarc-prefs\",\"version\":1,\"values\":{\"a\":\"x\"}}"),
                                       std::string("[]"), std::string("{\"format\":5}"),
                                       std::string("{\"format\":\"fruitarc-prefs\",\"version\":1,\"values\":{\"a\":18446744073709551615}}"),
                                       good + std::string(1 << 20, ' ')}) {  // too big to be a save
        // A fresh folder each round keeps the copy set aside by the previous round from satisfying
        // the check for .damaged-1.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write(file, damaged);
        PrefsStore store(std::make_unique<FilePrefsStorage>(file));
        EXPECT_TRUE(store.Recovered());
        EXPECT_EQ(store.KeyCount(), 0u);
        EXPECT_NE(store.RecoveryMessage().find("damaged"), std::string::npos);
        EXPECT_FALSE(fs::exists(file));
        // EXPECT_TRUE on the comparison keeps a failure from printing both texts, one of which is
        // over a megabyte.
        EXPECT_TRUE(Read(file + ".damaged-1") == damaged);  // kept whole for inspection, not lost
        store.SetInt("levelN", 1);
        store.Flush();
        EXPECT_EQ(PrefsStore(std::make_unique<FilePrefsStorage>(file)).GetInt("levelN"), 1);
    }
}

TEST_F(PrefsFileTest, ASaveThatCannotBeReadIsLeftAloneAndNothingIsSaved) {
    struct Case {
        const char* what;
        std::function<void()> make;
        // Empty means that the case cannot be provoked for this user, and the checks are skipped.
        const char* reason;  // in the player's warning
    };
    // On Linux /proc/self/mem opens as a regular file but fails when read at offset 0, so it gets
    // past a check of the file type. A FIFO without a writer would block a plain open for reading,
    // and /dev/zero never ends, so those two must be recognised before any read.
    const std::vector<Case> cases = {
        {"a read that fails (EIO)", [&] { fs::create_symlink("/proc/self/mem", file); }, "cannot read the save"},
        {"a file in place of the folder", [&] {
             fs::remove_all(dir);
             Write(dir.string(), "x");
         }, "cannot lock the data folder"},
        {"a folder", [&] { fs::create_directory(file); }, "not a regular file"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
        {"a device", [&] { fs::create_symlink("/dev/zero", file); }, "not a regular file"},
        {"no permission", [&] {
             // The save itself is valid, so only the permissions stand in the way.
             Write(file, EncodePrefs({{"levelN", 9}}));
             fs::permissions(file, fs::perms::none);
         }, ::getuid() == 0 ? "" : "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also clears the plain file that one case leaves in the folder's place, on which
        // create_directories would fail.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make();
        // symlink_status looks at the link itself, so a save renamed over a link would show up
        // below as a change of type. Where the folder is a file, the type is not_found both before
        // and after.
        const auto before = fs::symlink_status(file).type();
        PrefsStore store(std::make_unique<FilePrefsStorage>(file));
        if (*c.reason == 0) continue;  // root reads anything
        EXPECT_FALSE(store.Saving());
        EXPECT_NE(store.SaveWarning().find("Progress is not being saved"), std::string::npos);
        EXPECT_NE(store.SaveWarning().find(c.reason), std::string::npos) << store.SaveWarning();
        store.SetInt("levelN", 1);  // play goes on in memory
        store.Flush();
        store.FinalFlush();
        EXPECT_EQ(store.GetInt("levelN"), 1);
        EXPECT_EQ(fs::symlink_status(file).type(), before);
        EXPECT_FALSE(fs::exists(file + ".damaged-1"));
    }
}

TEST_F(PrefsFileTest, ASymlinkedSaveKeepsItsLink) {
    // The link's target: relative to the link's folder, absolute, or not
    // there yet (the first save creates it).
    for (const std::string& target : {std::string("synced/prefs.json"), (dir / "abs.json").string(),
                                      std::string("missing.json")}) {
        SCOPED_TRACE(target);
        fs::remove_all(dir);
        fs::create_directories(dir / "synced");
        // A relative link target counts from the link's folder, not from the working directory of
        // the test.
        const fs::path resolved = fs::path(target).is_absolute() ? fs::path(target) : dir / target;
        if (target != "missing.json") Write(resolved.string(), EncodePrefs({{"levelN", 2}}));
        fs::create_symlink(target, file);
        {
            PrefsStore store(std::make_unique<FilePrefsStorage>(file));
            // A link to a file that is not there yet loads as an empty save, so the default 0
            // comes back.
            EXPECT_EQ(store.GetInt("levelN"), target == "missing.json" ? 0 : 2);
            store.SetInt("levelN", 3);
            store.Flush();
        }
        // Renaming a new file onto the link's own path would have replaced the link and left its
        // target with the old value.
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_EQ(PrefsStore(std::make_unique<FilePrefsStorage>(resolved.string())).GetInt("levelN"), 3);
    }
}

TEST_F(PrefsFileTest, CrashBetweenWriteAndRenameKeepsLastSave) {
    {
        FilePrefsStorage storage(file);
        ASSERT_TRUE(storage.Save({{"levelN", 5}}));
        EXPECT_NE(storage.TempPath().find(std::to_string(::getpid())), std::string::npos);
    }
    // Saves that died after writing their temporary files but before the
    // rename, in this build (a pid in the name) and in older ones.
    const std::vector<std::string> leftovers = {file + ".tmp-999999", file + ".tmp"};
    // Cut to 20 characters, the leftovers are not whole saves, and they carry level 6 so that the
    // 5 read below can only come from the real file.
    for (const std::string& tmp : leftovers) Write(tmp, EncodePrefs({{"levelN", 6}}).substr(0, 20));
    PrefsStore store(std::make_unique<FilePrefsStorage>(file));
    EXPECT_EQ(store.GetInt("levelN"), 5);
    EXPECT_FALSE(store.Recovered());
    // Opening the store is enough to remove them; no save has been made since.
    for (const std::string& tmp : leftovers) EXPECT_FALSE(fs::exists(tmp)) << tmp;
}

TEST_F(PrefsFileTest, OneInstanceAtATimeOwnsTheDataFolder) {
    auto firstStorage = std::make_unique<FilePrefsStorage>(file);
    FilePrefsStorage* first = firstStorage.get();
    PrefsStore owner(std::move(firstStorage));
    owner.SetInt("levelN", 5);
    owner.Flush();
    EXPECT_TRUE(owner.Saving());
    EXPECT_TRUE(first->OwnsFolder());
    // The previous test shows that opening a store clears such leftovers. An instance that does
    // not own the folder must not, since the file may belong to the owner's save.
    const std::string inFlight = file + ".tmp-999999";  // another save, say, half written
    Write(inFlight, "{");
    {
        PrefsStore second(std::make_unique<FilePrefsStorage>(file));
        EXPECT_FALSE(second.Saving());
        EXPECT_NE(second.SaveWarning().find("another fruitarc is using its data folder"), std::string::npos)
            << second.SaveWarning();
        EXPECT_EQ(second.GetInt("levelN"), 5);  // plays on from the progress
        second.SetInt("levelN", 1);
        second.Flush();
        second.FinalFlush();
        EXPECT_TRUE(fs::exists(inFlight));
    }
    EXPECT_EQ(PrefsStore(std::make_unique<FilePrefsStorage>(file)).GetInt("levelN"), 5);
    // The owner can still save after the other instances have come and gone, so their closing did
    // not take the folder from it.
    owner.SetInt("levelN", 6);
    owner.Flush();
    EXPECT_FALSE(owner.Dirty());
}

TEST(PrefsStoreTest, UnchangedWritesDoNotDirty) {
    auto storage = std::make_unique<MemoryPrefsStorage>();
    MemoryPrefsStorage* raw = storage.get();
    PrefsStore store(std::move(storage));
    store.SetInt("k", 1);
    store.Flush();
    store.SetInt("k", 1);
    store.Flush();
    // Setting the value already stored costs no save, so the count stays at 1 until the delete
    // makes it 2.
    EXPECT_EQ(raw->saves, 1);
    store.DeleteKey("k");
    EXPECT_FALSE(store.HasKey("k"));
    store.Flush();
    EXPECT_EQ(raw->saves, 2);
}

namespace {
// Refuses saves until told otherwise; what it finally stored outlives it.
struct Refusing : PrefsStorage {
    int attempts = 0;
    bool refuse = true;
    // Owned by the test and may be null, in which case accepted values are dropped.
    PrefsMap* stored = nullptr;
    PrefsLoadResult Load() override { return {}; }
    bool Save(const PrefsMap& values) override {
        // Counted before the decision, so refused saves count too.
        ++attempts;
        if (!refuse && stored) *stored = values;
        return !refuse;
    }
};
}  // namespace

TEST(PrefsStoreTest, FailedSaveIsRetriedAfterAPauseNotEveryFrame) {
    auto storage = std::make_unique<Refusing>();
    Refusing* raw = storage.get();
    PrefsStore store(std::move(storage));
    store.SetInt("kCurCoins", 5);
    // The first flush tries and fails; the next kRetryInterval flushes wait.
    for (int frame = 0; frame <= PrefsStore::kRetryInterval; ++frame) store.Flush();
    EXPECT_EQ(raw->attempts, 1);
    EXPECT_TRUE(store.Dirty());  // nothing is lost while the storage refuses
    raw->refuse = false;
    // The pause is counted in flushes, not in time: this is flush kRetryInterval + 2, the first
    // one allowed to try again.
    store.Flush();
    EXPECT_EQ(raw->attempts, 2);
    EXPECT_FALSE(store.Dirty());
}

TEST(PrefsCodecTest, RejectsWhatANarrowingOrEarlyEndWouldAccept) {
    const std::string head = "{\"format\":\"fruitarc-prefs\",\"version\":";
    const std::string good = EncodePrefs({{"levelN", 3}});
    // Each number would pass for version 1 if handled loosely: 4294967297 is 2^32 + 1 and
    // -4294967295 is 1 - 2^32, both 1 when cut to 32 bits; 18446744073709551617 is 2^64 + 1, which
    // wraps to 1 in 64 bits; 1.0 equals 1 as a float. The last text is a good save up to a zero
    // byte, where a reader of C strings would stop.
    for (const std::string& text : {head + "4294967297,\"values\":{}}", head + "-4294967295,\"values\":{}}",
                                    head + "18446744073709551617,\"values\":{}}", head + "1.0,\"values\":{}}",
                                    good + std::string(1, '\0') + "garbage"}) {
        PrefsMap out;
        std::string error;
        EXPECT_FALSE(DecodePrefs(text, out, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(PrefsCodecTest, AKeyThatIsNotUtf8IsSavedInsteadOfThrowing) {
    // Keys can come from the page's console hook; a stray byte must not take
    // the game down at its next save.
    const std::string text = EncodePrefs({{"levelN", 3}, {std::string("bad\xff"), 1}});
    PrefsMap out;
    std::string error;
    ASSERT_TRUE(DecodePrefs(text, out, error)) << error;
    EXPECT_EQ(out.at("levelN"), 3);
    // The bad key still has its entry, though the name it comes back under is left open.
    EXPECT_EQ(out.size(), 2u);
}

TEST(PrefsStoreTest, TheExitFlushTriesEvenDuringTheRetryPause) {
    // Declared outside the block because the storage is destroyed with the engine, and the exit
    // flush writes here on the way.
    PrefsMap stored;
    {
        auto storage = std::make_unique<Refusing>();
        Refusing* raw = storage.get();
        raw->stored = &stored;
        EngineConfig c;
        c.seed = 1;
        c.prefsStorage = std::move(storage);
        EngineFixture f(std::move(c));
        Prefs::SetInt("levelN", 7);
        f.Frames(1);  // the level's save fails: the store now pauses
        EXPECT_EQ(raw->attempts, 1);
        raw->refuse = false;
        f.Frames(2);  // still pausing
        EXPECT_EQ(raw->attempts, 1);
    }  // the game exits well within the pause
    // No attempt was made between the refusal and the end of the block, so the key can only have
    // arrived through the flush at exit.
    EXPECT_EQ(stored.count("levelN"), 1u);
}
