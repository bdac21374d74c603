// Keys to actions: the player's table, the keys that always do the same, the names shown, and
// binding a key without ever giving two actions one key.
#include "core/key_bindings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

namespace {

// Checks how key codes turn into actions and how a KeyTable changes when a key is bound. Lookups
// run through actionForKey with a table, and they cover both keys held in that table and fixed
// ones, such as the arrows, that work whatever it holds. The binding tests start from
// defaultKeys(), call bindKey on a slot index, then inspect the returned Binding together with the
// table it edited in place. The rule behind them is that each slot holds a bindable key that no
// other slot holds.
struct KeyCase {
    // Also becomes the suffix of the generated test's name, so it must be unique in the list and
    // use only letters and digits.
    const char* name;
    int key;
    // Empty means the lookup must find no action for the key.
    std::optional<Action> action;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// KeyCase.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class DefaultKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DefaultKeysTest, AskForTheirAction) {
    // Lookup does not fold case: 'w' gives kUp but 'W' gives nothing, so letters must go through
    // characterKeyCode first.
    EXPECT_EQ(actionForKey(GetParam().key, defaultKeys()), GetParam().action);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DefaultKeysTest,
    ::testing::Values(KeyCase{"W", 'w', Action::kUp}, KeyCase{"S", 's', Action::kDown},
                      KeyCase{"A", 'a', Action::kLeft}, KeyCase{"D", 'd', Action::kRight},
                      KeyCase{"ArrowUp", kKeyUp, Action::kUp},
                      KeyCase{"ArrowDown", kKeyDown, Action::kDown},
                      KeyCase{"ArrowLeft", kKeyLeft, Action::kLeft},
                      KeyCase{"ArrowRight", kKeyRight, Action::kRight},
                      KeyCase{"Tab", 9, Action::kDown}, KeyCase{"Space", ' ', Action::kChoose},
                      KeyCase{"Enter", 13, Action::kChoose}, KeyCase{"P", 'p', Action::kPause},
                      KeyCase{"M", 'm', Action::kMute},
                      KeyCase{"F11", kKeyF11, Action::kFullScreen}, KeyCase{"Q", 'q', std::nullopt},
                      KeyCase{"F1", kKeyF1, std::nullopt},
                      // Escape is the shell's: it quits or goes back before keys are looked up.
                      KeyCase{"Escape", 27, std::nullopt}, KeyCase{"CapitalW", 'W', std::nullopt}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(KeyCodeTest, LettersAreTheSameKeyInEitherCase) {
    EXPECT_EQ(characterKeyCode('W'), 'w');
    EXPECT_EQ(characterKeyCode('w'), 'w');
    EXPECT_EQ(characterKeyCode('7'), '7');
    EXPECT_EQ(characterKeyCode(13), 13);
    // GLUT numbers special keys separately from characters, and both ranges contain 1, so the two
    // conversions must keep them apart.
    EXPECT_NE(specialKeyCode(1), characterKeyCode(1)) << "F1 is not Ctrl+A";
}

TEST(KeyBindingsTest, KeysHaveTheNamesThePlayerKnows) {
    for (const auto& [key, name] :
         std::initializer_list<std::pair<int, const char*>>{{'w', "W"},
                                                            {' ', "Space"},
                                                            {13, "Enter"},
                                                            {kKeyF11, "F11"},
                                                            {kKeyF1, "F1"},
                                                            {kKeyUp, "Up"},
                                                            {kKeyPageUp, "Page Up"},
                                                            {specialKeyCode(105), "Page Down"},
                                                            {'/', "/"},
                                                            {'1', "1"}}) {
        EXPECT_EQ(keyName(key), name) << key;
    }
}

TEST(KeyBindingsTest, AFreeKeyIsBoundAndTheOldOneIsFreed) {
    KeyTable keys = defaultKeys();
    const Binding result = bindKey(keys, 0, 'i');
    EXPECT_TRUE(result.bound);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(keys[0], 'i');
    EXPECT_EQ(actionForKey('i', keys), Action::kUp);
    // Slot 0 held 'w' until 'i' replaced it, and a replaced key is left with no action.
    EXPECT_EQ(actionForKey('w', keys), std::nullopt);
    EXPECT_EQ(actionForKey(kKeyUp, keys), Action::kUp) << "the arrow still moves up";
}

TEST(KeyBindingsTest, AKeyOfAnotherActionIsSwappedAndSaidSo) {
    KeyTable keys = defaultKeys();
    // Pause takes M, so Mute takes P.
    const Binding result = bindKey(keys, 5, 'm');
    EXPECT_TRUE(result.bound);
    EXPECT_EQ(result.message, "Mute is now P");
    EXPECT_EQ(actionForKey('m', keys), Action::kPause);
    // Slot 5 held 'p' and another slot held 'm'; the two trade keys, so neither action ends up
    // without one.
    EXPECT_EQ(actionForKey('p', keys), Action::kMute);
}

TEST(KeyBindingsTest, KeysThatAlwaysDoTheSameAreRefused) {
    for (const int key : {27, 13, 9, 8, 127, kKeyUp, kKeyDown, kKeyLeft, kKeyRight, int{'W'}, 17}) {
        // A fresh table for each key keeps one wrongly accepted key from upsetting the checks on
        // the next.
        KeyTable keys = defaultKeys();
        const Binding result = bindKey(keys, 4, key);
        EXPECT_FALSE(result.bound) << key;
        EXPECT_NE(result.message, "") << key;
        // Comparing the whole table shows that a refusal changes no slot, not just that slot 4
        // kept its key.
        EXPECT_EQ(keys, defaultKeys()) << key;
    }
    KeyTable keys = defaultKeys();
    EXPECT_EQ(bindKey(keys, 4, 27).message, "Escape can't be bound");
}

TEST(KeyBindingsTest, TheSameKeyAgainChangesNothing) {
    KeyTable keys = defaultKeys();
    // Slot 7 already holds F11, so this counts as bound, with no swap to report.
    const Binding result = bindKey(keys, 7, kKeyF11);
    EXPECT_TRUE(result.bound);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(keys, defaultKeys());
    // Valid slots run from 0 to kBindableCount - 1, so this index is the first one past the end.
    EXPECT_FALSE(bindKey(keys, kBindableCount, 'i').bound) << "no such action";
}

// Whatever is bound in whatever order, no two actions ever share a key.
TEST(KeyBindingsTest, NoSequenceOfBindingsEverDoublesAKey) {
    std::srand(7);
    // Mixes default keys, which force swaps, with free keys and with 27 and 13, which are refused.
    const int pool[] = {'w', 'a', 's', 'd', ' ', 'p', 'm', 'i', 'j', '1', kKeyF11, kKeyF1, 27, 13};
    KeyTable keys = defaultKeys();
    for (int i = 0; i < 2000; ++i) {
        const auto action = static_cast<std::size_t>(std::rand()) % kBindableCount;
        const int key = pool[static_cast<std::size_t>(std::rand()) % std::size(pool)];
        // The result is ignored because the table must stay valid whether the key was bound,
        // swapped or refused.
        bindKey(keys, action, key);
        // A set drops repeats, so a key held by two slots would make it smaller than
        // kBindableCount.
        const std::set<int> distinct(keys.begin(), keys.end());
        ASSERT_EQ(distinct.size(), kBindableCount) << "after binding " << key;
        for (const int bound : keys) {
            ASSERT_TRUE(isBindableKeyCode(bound)) << bound;
        }
    }
}

TEST(KeyBindingsTest, TheDefaultsAreDistinctAndBindable) {
    const KeyTable keys = defaultKeys();
    EXPECT_EQ(std::set<int>(keys.begin(), keys.end()).size(), kBindableCount);
    for (std::size_t i = 0; i < kBindableCount; ++i) {
        EXPECT_TRUE(isBindableKeyCode(keys[i])) << kBindableActions[i].label;
        // Slot i of the table belongs to entry i of kBindableActions; reordering one without the
        // other breaks this.
        EXPECT_EQ(boundKey(keys, kBindableActions[i].action), keys[i]);
    }
    // 0 stands for no key, so callers must not treat it as a real key code.
    EXPECT_EQ(boundKey(keys, Action::kBack), 0) << "going back has no key of its own";
}

}  // namespace
