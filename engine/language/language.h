// The language the program speaks: chosen once at start from the system's preferred languages, English when none of them has a catalogue.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "engine/language/catalogue.h"

// Reads the preferred languages from the system and keeps the first one that has a
// catalogue. Nothing is written anywhere.
void ChooseLanguage();
// The first of preferred ("fr_CA", "pt-BR", "zh") that has a catalogue, or "en": each
// entry tries language and country, then the nearest catalogue of po/FALLBACKS ("pt_PT"
// gives "pt_BR", "zh_HK" gives "zh_TW"), then the language alone, which also takes the
// one catalogue of that language with a country ("pt" gives "pt_BR"). English itself
// ends the search. The page chooses by the same steps (chooseLanguage in packaging/web/shell.html).
std::string MatchLanguage(const std::vector<std::string>& preferred);

// "en" until a language is chosen.
const char* ChosenLanguage();
bool IsRightToLeft();
// An English text marked with N_, in the chosen language.
const char* Translate(const char* english);
// The name of a text picture built into the program: "fr/text_ok.png" ("text_ok.png" in English).
std::string LocalisedResource(const char* name);
// The data path of a page drawn in the chosen language: "data\locale\fr\page1.jpg"
// ("data\page1.jpg" in English).
std::string LocalisedDataPath(const char* name);
// A help page in the chosen language: "data\help\fr\index.html".
std::string HelpPagePath(const char* page);
