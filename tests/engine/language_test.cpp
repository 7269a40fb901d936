// The language: the system's preferred languages matched to the catalogues, the environment read in gettext's order, and message boxes in the chosen language.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/language/language.h"
#include "engine/paths/paths.h"
#include "engine/sound/sound.h"
#include "platform/host.h"
#include "platform/test/test_host.h"

namespace {

bool HasCatalogue(const std::string& language) {
    for (int i = 0; i < CatalogueCount(); ++i)
        if (language == CatalogueLanguage(i)) return true;
    return false;
}

using Variables = std::vector<std::pair<const char*, const char*>>;

// The environment of one case, and the one before it back afterwards.
class Environment {
public:
    explicit Environment(const Variables& values) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(name);
            saved.push_back({name, old ? std::string(old) : std::string(), old != nullptr});
            unsetenv(name);
        }
        for (const auto& [name, value] : values) setenv(name, value, 1);
    }
    ~Environment() {
        for (const Saved& s : saved) {
            if (s.set) setenv(s.name, s.value.c_str(), 1);
            else unsetenv(s.name);
        }
    }

private:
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
        TestHost::TakeMessages();
        ASSERT_TRUE(HasCatalogue("fr")) << "the cases below take French as the language that has a catalogue";
    }
    void TearDown() override {
        Environment english(Variables{{"LANGUAGE", "en"}});
        ChooseLanguage();
    }
};

// The cases of tests/catalogues/language_choices.txt, which the page's chooser answers too.
TEST_F(LanguageTest, TheFirstPreferredLanguageWithACatalogueWins) {
    std::ifstream cases(KIPOLO_SOURCE_DIR "/tests/catalogues/language_choices.txt");
    ASSERT_TRUE(cases) << "the table of language choices cannot be read";
    int checked = 0;
    for (std::string line; std::getline(cases, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t arrow = line.find(" -> ");
        ASSERT_NE(arrow, std::string::npos) << "a case without \" -> \": " << line;
        std::vector<std::string> preferred;
        std::istringstream names(line.substr(0, arrow));
        for (std::string name; names >> name;) preferred.push_back(name);
        const std::string chosen = line.substr(arrow + 4);
        if (chosen != "en") {
            EXPECT_TRUE(HasCatalogue(chosen)) << "the case expects a catalogue the build lacks: " << line;
        }
        EXPECT_EQ(MatchLanguage(preferred), chosen) << "for " << line.substr(0, arrow);
        ++checked;
    }
    EXPECT_GT(checked, 20) << "cases read from the table";
    EXPECT_EQ(MatchLanguage({}), "en");
    EXPECT_EQ(MatchLanguage({""}), "en");
}

TEST_F(LanguageTest, ALanguageWithACountryFallsBackToTheLanguageAndABareOneFindsItsCountry) {
    // fr_ZZ -> fr for every catalogue without a country, unless a fallback rule sends
    // every country of the language elsewhere (es_ZZ -> es_419); every catalogue with one is
    // found by its name, also in BCP 47's spelling, and its language alone ("pt", as
    // browsers often give it) finds a catalogue of that language when no plain one exists.
    int withCountry = 0;
    for (int i = 0; i < CatalogueCount(); ++i) {
        const std::string code = CatalogueLanguage(i);
        const size_t underscore = code.find('_');
        if (underscore == std::string::npos) {
            const char* nearest = FallbackCatalogue((code + "_ZZ").c_str());
            EXPECT_EQ(MatchLanguage({code + "_ZZ"}), nearest ? nearest : code) << "a country without its own catalogue";
            continue;
        }
        ++withCountry;
        const std::string language = code.substr(0, underscore);
        EXPECT_EQ(MatchLanguage({code}), code);
        EXPECT_EQ(MatchLanguage({language + "-" + code.substr(underscore + 1)}), code) << "BCP 47's hyphen";
        if (!HasCatalogue(language)) {
            EXPECT_EQ(MatchLanguage({language}).rfind(language + "_", 0), 0u) << "the language alone: " << language;
        }
    }
    std::printf("%d catalogues name a country\n", withCountry);
}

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
        Environment environment(c.environment);
        EXPECT_EQ(Platform::PreferredLanguages(), c.languages);
    }
    {
        Environment environment(Variables{{"LANGUAGE", "fr"}, {"LANG", "C"}});
        ChooseLanguage();
        EXPECT_STREQ(ChosenLanguage(), "fr") << "LANGUAGE=fr counts under the C locale too";
    }
}

TEST_F(LanguageTest, MessageBoxesSpeakTheChosenLanguage) {
    const std::string notOgg = testing::TempDir() + "kipolo-language-not-ogg.ogg";
    std::ofstream(notOgg) << "RIFF, not Ogg";
    std::vector<std::string> languages = {"en"};
    for (int i = 0; i < CatalogueCount(); ++i) languages.push_back(CatalogueLanguage(i));
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        Environment environment(Variables{{"LANGUAGE", language.c_str()}, {"LANG", "C.UTF-8"}});
        ChooseLanguage();
        ASSERT_EQ(ChosenLanguage(), language);
        SoundSample music;
        EXPECT_FALSE(music.OpenMusic(notOgg.c_str()));
        ReportError(N_("CreateGameWindow problem"), N_("Impossible to start game"));
        const std::vector<TestHost::RecordedMessage> messages = TestHost::TakeMessages();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0].caption, TranslateTo(language.c_str(), "error"));
        EXPECT_EQ(messages[0].text, TranslateTo(language.c_str(), "error could not detect ogg file"));
        EXPECT_EQ(messages[1].caption, TranslateTo(language.c_str(), "CreateGameWindow problem"));
        EXPECT_EQ(messages[1].text, TranslateTo(language.c_str(), "Impossible to start game"));
        // Every language has words of its own for these.
        if (language != "en") {
            EXPECT_NE(messages[1].text, "Impossible to start game");
        }
    }
    if (HasCatalogue("de")) {
        Environment german(Variables{{"LANGUAGE", "de"}});
        ChooseLanguage();
        ShowPlainMessage(nullptr, N_("MouseCursor missing"));
        const std::vector<TestHost::RecordedMessage> messages = TestHost::TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, TranslateTo("de", "Error"));
        EXPECT_NE(messages[0].text, "MouseCursor missing") << "the missing data folder, in German";
    }
    std::remove(notOgg.c_str());
}

}  // namespace
