// The language: the system's preferred languages matched to the catalogues, the environment read in gettext's order, and message boxes in the chosen language.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/language/language.h"
#include "engine/paths/paths.h"
#include "engine/sound/sound.h"
#include "platform/host.h"
#include "platform/test/test_host.h"

namespace {

// Checks which language the program settles on and whether its message boxes then use that
// language's words. Lists of preferred languages go straight into MatchLanguage, while the tests
// of the environment set variables and read the list from Platform::PreferredLanguages or the
// result of ChooseLanguage. The catalogues are asked for at run time, so some checks follow
// whatever is present and others first make sure of the catalogue they need. Variables and chosen
// language belong to the whole process, so Environment puts the variables back and TearDown
// returns to English.
bool HasCatalogue(const std::string& language) {
    for (int i = 0; i < CatalogueCount(); ++i)
        if (language == CatalogueLanguage(i)) return true;
    return false;
}

// Counts the catalogues named with the language and some country. Searching backwards from
// position 0 can only match at the start of the name, and the underscore keeps a plain "pt" out:
// for "pt", pt_BR counts and pt does not.
int CountriesOf(const std::string& language) {
    int countries = 0;
    for (int i = 0; i < CatalogueCount(); ++i)
        if (std::string(CatalogueLanguage(i)).rfind(language + "_", 0) == 0) ++countries;
    return countries;
}

// The languages a system prefers, first first, and the one Kipolo should choose.
struct PreferenceCase {
    std::vector<std::string> preferred;
    const char* chosen;
};

// Takes the array by reference so that N is deduced from the cases. Each entry is quoted in the
// failure text, which tells a list holding an empty string from an empty list.
template <size_t N>
void ExpectChosen(const PreferenceCase (&cases)[N]) {
    for (const PreferenceCase& c : cases) {
        std::string list;
        for (const std::string& p : c.preferred) list += "\"" + p + "\" ";
        EXPECT_EQ(MatchLanguage(c.preferred), c.chosen) << list;
    }
}

using Variables = std::vector<std::pair<const char*, const char*>>;

// The environment of one case, and the one before it back afterwards.
class Environment {
public:
    // Clears all four variables before setting the case's own, so nothing from the machine's
    // environment gets into a case. The old value is copied before unsetenv, since the pointer
    // from getenv need not stay valid after it.
    explicit Environment(const Variables& values) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(name);
            saved.push_back({name, old ? std::string(old) : std::string(), old != nullptr});
            unsetenv(name);
        }
        for (const auto& [name, value] : values) setenv(name, value, 1);
    }
    // A variable that was not set before is removed again, not left behind as an empty one.
    ~Environment() {
        for (const Saved& s : saved) {
            if (s.set) setenv(s.name, s.value.c_str(), 1);
            else unsetenv(s.name);
        }
    }

private:
    // An unset variable and an empty one both have an empty value here, and only set tells them
    // apart.
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    };
    std::vector<Saved> saved;
};

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestHost::Enable();
        // Drops messages left over from earlier, because the tests below count the recorded ones
        // exactly.
        TestHost::TakeMessages();
        // A fatal failure in SetUp makes GoogleTest skip the test's body, so the cases do not run
        // without French.
        ASSERT_TRUE(HasCatalogue("fr")) << "the cases below take French as the language that has a catalogue";
    }
    void TearDown() override {
        // The variables go back when this object ends, but the language chosen under it stays, so
        // the next test starts in English.
        Environment english(Variables{{"LANGUAGE", "en"}});
        ChooseLanguage();
    }
};

// The list is walked in order, and the encoding after a dot and the modifier after an @ do not
// count. C and POSIX name no language: before "fr" they are passed over, and alone they end in
// English. English itself is a match, so {"en_GB", "fr"} stops at "en" and does not go on to
// French.
TEST_F(LanguageTest, TheFirstPreferredLanguageWithACatalogueWins) {
    // "tlh" (Klingon) stands for a language without a catalogue.
    const PreferenceCase cases[] = {
        {{}, "en"},
        {{"fr"}, "fr"},
        {{"fr_FR.UTF-8"}, "fr"},
        {{"fr-CA"}, "fr"},
        {{"fr_BE@euro"}, "fr"},
        {{"tlh", "fr"}, "fr"},
        {{"tlh_XX.UTF-8"}, "en"},
        {{"en_GB", "fr"}, "en"},
        {{"C", "fr"}, "fr"},
        {{"POSIX"}, "en"},
        {{"C.UTF-8"}, "en"},
        {{""}, "en"},
    };
    ExpectChosen(cases);
}

TEST_F(LanguageTest, ALanguageWithACountryFallsBackToTheLanguageAndABareOneFindsItsCountry) {
    // pt_BR -> pt -> English, for every catalogue named with a country; and "pt" alone,
    // as browsers often give it, finds pt_BR when no plain "pt" exists.
    int withCountry = 0;
    for (int i = 0; i < CatalogueCount(); ++i) {
        const std::string code = CatalogueLanguage(i);
        const size_t underscore = code.find('_');
        if (underscore == std::string::npos) {
            // ZZ stands for no country, so with a catalogue "fr" the request "fr_ZZ" has to come
            // down to "fr".
            EXPECT_EQ(MatchLanguage({code + "_ZZ"}), code) << "a country without its own catalogue";
            continue;
        }
        ++withCountry;
        const std::string language = code.substr(0, underscore);
        EXPECT_EQ(MatchLanguage({code}), code);
        EXPECT_EQ(MatchLanguage({language + "-" + code.substr(underscore + 1)}), code) << "BCP 47's hyphen";
        if (!HasCatalogue(language)) {
            // A language of several countries alone: see the Chinese cases below.
            if (CountriesOf(language) == 1) {
                EXPECT_EQ(MatchLanguage({language}), code);
            }
            // With pt_BR as the only Portuguese catalogue, "pt_ZZ" must not take it; the search
            // goes on to the next preference, "fr".
            EXPECT_EQ(MatchLanguage({language + "_ZZ", "fr"}), "fr") << "another country is not " << code;
        }
    }
    // A count of 0 shows that the country checks above had nothing to run on, which a passing test
    // would not tell.
    std::printf("%d catalogues name a country\n", withCountry);
}

// Two catalogues share the language zh, so the bare code needs a fixed answer, zh_CN. In the last
// case that answer wins because "zh" comes first, although zh_TW is an exact name further on.
TEST_F(LanguageTest, ChineseAloneIsSimplifiedAndTaiwansIsTraditional) {
    ASSERT_TRUE(HasCatalogue("zh_CN") && HasCatalogue("zh_TW")) << "the cases take both Chinese catalogues";
    const PreferenceCase cases[] = {
        {{"zh"}, "zh_CN"},
        {{"zh-CN"}, "zh_CN"},
        {{"zh_CN.UTF-8"}, "zh_CN"},
        {{"zh-TW"}, "zh_TW"},
        {{"zh_TW.UTF-8"}, "zh_TW"},
        {{"zh_TW", "zh_CN"}, "zh_TW"},
        {{"zh", "zh_TW"}, "zh_CN"},
    };
    ExpectChosen(cases);
}

// LANGUAGE is a list split at colons, with empty entries dropped: ":pt_BR::es:" gives pt_BR and
// es. After it comes one entry from the locale, the first non-empty one of LC_ALL, LC_MESSAGES and
// LANG, so an empty LC_ALL lets nl_NL through.
TEST_F(LanguageTest, TheEnvironmentIsReadInGettextsOrder) {
    struct Case {
        Variables environment;
        std::vector<std::string> languages;
    } cases[] = {
        {{}, {}},
        {{{"LANG", "fr_FR.UTF-8"}}, {"fr_FR.UTF-8"}},
        {{{"LANGUAGE", "fr:de"}, {"LANG", "ja_JP.UTF-8"}}, {"fr", "de", "ja_JP.UTF-8"}},
        {{{"LANGUAGE", ":pt_BR::es:"}}, {"pt_BR", "es"}},
        {{{"LC_ALL", "uk_UA.UTF-8"}, {"LC_MESSAGES", "tr_TR"}, {"LANG", "nl_NL"}}, {"uk_UA.UTF-8"}},
        {{{"LC_MESSAGES", "tr_TR"}, {"LANG", "nl_NL"}}, {"tr_TR"}},
        {{{"LC_ALL", ""}, {"LANG", "nl_NL"}}, {"nl_NL"}},
        {{{"LANGUAGE", "fr"}, {"LANG", "C"}}, {"fr", "C"}},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so each case's variables are gone before the next are
        // set.
        Environment environment(c.environment);
        EXPECT_EQ(Platform::PreferredLanguages(), c.languages);
    }
    {
        // GNU gettext ignores LANGUAGE when the locale is C. The choice made here does not, and
        // takes "fr" before it comes to "C".
        Environment environment(Variables{{"LANGUAGE", "fr"}, {"LANG", "C"}});
        ChooseLanguage();
        EXPECT_STREQ(ChosenLanguage(), "fr") << "LANGUAGE=fr counts under the C locale too";
    }
}

TEST_F(LanguageTest, MessageBoxesSpeakTheChosenLanguage) {
    const std::string notOgg = testing::TempDir() + "kipolo-language-not-ogg.ogg";
    // The stream is a temporary that ends with this statement, so the text is written and the file
    // closed before OpenMusic reads it.
    std::ofstream(notOgg) << "RIFF, not Ogg";
    std::vector<std::string> languages = {"en"};
    for (int i = 0; i < CatalogueCount(); ++i) languages.push_back(CatalogueLanguage(i));
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        Environment environment(Variables{{"LANGUAGE", language.c_str()}, {"LANG", "C.UTF-8"}});
        ChooseLanguage();
        ASSERT_EQ(ChosenLanguage(), language);
        SoundSample music;
        // The failed open reports an error of its own, the first of the two messages expected
        // below.
        EXPECT_FALSE(music.OpenMusic(notOgg.c_str()));
        // N_ only marks a text for the catalogues, as is usual with gettext, so the English key
        // goes in and the translation has to happen inside ReportError.
        ReportError(N_("CreateGameWindow problem"), N_("Impossible to start game"));
        const std::vector<TestHost::RecordedMessage> messages = TestHost::TakeMessages();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0].caption, TranslateTo(language.c_str(), "error"));
        EXPECT_EQ(messages[0].text, TranslateTo(language.c_str(), "error could not detect ogg file"));
        EXPECT_EQ(messages[1].caption, TranslateTo(language.c_str(), "CreateGameWindow problem"));
        EXPECT_EQ(messages[1].text, TranslateTo(language.c_str(), "Impossible to start game"));
        // Every language has words of its own for these.
        if (language != "en") EXPECT_NE(messages[1].text, "Impossible to start game");
    }
    if (HasCatalogue("de")) {
        Environment german(Variables{{"LANGUAGE", "de"}});
        ChooseLanguage();
        ShowPlainMessage(nullptr, N_("MouseCursor missing"));
        const std::vector<TestHost::RecordedMessage> messages = TestHost::TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        // "Error" is a key of its own, apart from the lower-case "error" checked above.
        EXPECT_EQ(messages[0].caption, TranslateTo("de", "Error"));
        EXPECT_NE(messages[0].text, "MouseCursor missing") << "the missing data folder, in German";
    }
    std::remove(notOgg.c_str());
}

}  // namespace
