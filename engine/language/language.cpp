// The chosen language and the texts, pictures and help pages in it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/language/language.h"

#include "platform/host.h"

namespace {

std::string Chosen = "en";

// "pt-BR.UTF-8@euro" -> "pt_BR": the language and the country of a locale's name.
std::string Normalised(const std::string& name) {
    std::string result = name.substr(0, name.find_first_of(".@"));
    for (char& c : result)
        if (c == '-') c = '_';
    return result;
}

bool HasCatalogue(const std::string& language) {
    for (int i = 0; i < CatalogueCount(); ++i)
        if (language == CatalogueLanguage(i)) return true;
    return false;
}

// The first catalogue of the language with some country, in the catalogues' order: "pt"
// finds "pt_BR". A language of several such catalogues has a rule of its own in
// po/FALLBACKS ("zh" to "zh_CN").
std::string CatalogueWithCountry(const std::string& language) {
    for (int i = 0; i < CatalogueCount(); ++i) {
        const std::string code = CatalogueLanguage(i);
        if (code.compare(0, language.size() + 1, language + "_") == 0) return code;
    }
    return "";
}

}  // namespace

std::string MatchLanguage(const std::vector<std::string>& preferred) {
    for (const std::string& entry : preferred) {
        const std::string name = Normalised(entry);
        const std::string language = name.substr(0, name.find('_'));
        // "C" and "POSIX" name no language.
        if (language.empty() || name == "C" || name == "POSIX") continue;
        if (language == "en") return "en";
        if (HasCatalogue(name)) return name;
        if (const char* nearest = FallbackCatalogue(name.c_str())) return nearest;
        if (HasCatalogue(language)) return language;
        const std::string withCountry = CatalogueWithCountry(language);
        if (!withCountry.empty() && name == language) return withCountry;
    }
    return "en";
}

void ChooseLanguage() { Chosen = MatchLanguage(Platform::PreferredLanguages()); }

const char* ChosenLanguage() { return Chosen.c_str(); }

bool IsRightToLeft() { return IsRightToLeftLanguage(Chosen.c_str()); }

const char* Translate(const char* english) { return TranslateTo(Chosen.c_str(), english); }

std::string LocalisedResource(const char* name) {
    if (Chosen == "en") return name;
    return Chosen + "/" + name;
}

std::string LocalisedDataPath(const char* name) {
    if (Chosen == "en") return std::string("data\\") + name;
    return "data\\locale\\" + Chosen + "\\" + name;
}

std::string HelpPagePath(const char* page) { return "data\\help\\" + Chosen + "\\" + page; }
