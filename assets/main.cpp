// The asset generator: draws and synthesises the whole data folder, cuts the animal voices, and makes the built-in resources.
// SPDX-License-Identifier: GPL-3.0-or-later
//   kipolo_assetgen DATA_DIR RESOURCES_DIR EMBEDDED_CPP HELP_SOURCE_DIR
//   kipolo_assetgen --review DATA_DIR REVIEW_DIR
#include "assets/emoji.h"
#include "assets/file_output.h"
#include "assets/image_files.h"
#include "assets/lettering.h"
#include "assets/outputs.h"
#include "assets/pictures.h"
#include "assets/recordings.h"
#include "assets/sounds.h"
#include "engine/language/catalogue.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace assetgen {
namespace {

const char* const EmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
const char* const SoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
// The recordings of the Debian package tuxpaint-stamps-default; assets/CMakeLists.txt names
// the same files, so that the data is made again when one changes.
const char* const Recordings = "/usr/share/tuxpaint/stamps/animals/";
constexpr float VorbisQuality = 0.4f;
constexpr double EffectPeakDb = -3.2;
// The switches' tick comes at every step: well under the other effects.
constexpr double SoftPeakDb = -15;
constexpr int WorkerCount = 2;

struct PictureFile {
    const char* path;  // under the data folder, or the resources folder for the installer's and the browser's
    Picture (*draw)();
};

const PictureFile PictureFiles[] = {
    {"gfx/arrow.tga", DrawCursor},
    {"gfx/home.tga", DrawHomeButton},
    {"gfx/backstars.tga", DrawStarSky},
    {"gfx/maingames.tga", DrawMenuSheet},
    {"gfx/sliceg/backslice.tga", DrawSliceBackground},
    {"gfx/sliceg/abeille.tga", DrawBee},
    {"gfx/sliceg/poule.tga", DrawHen},
    {"gfx/sliceg/oisi.tga", DrawBird},
    {"gfx/sliceg/hippo.tga", DrawHippo},
    {"gfx/sliceg/canard.tga", DrawDuck},
    {"gfx/sliceg/slicemenu.tga", DrawSlicePanel},
    {"gfx/sliceg/arrow.tga", DrawSideArrow},
    {"gfx/musicgame/bkzik.tga", DrawMusicBackground},
    {"gfx/musicgame/animals.tga", DrawFarmAnimals},
    {"gfx/musicgame/animalsmask.tga", DrawFarmSilhouettes},
    {"gfx/musicgame/musicfleche.tga", DrawDownArrow},
    {"gfx/musicgame/musiclogo.tga", DrawMusicLogo},
    {"gfx/musicgame/puzzles.tga", DrawPuzzlePieces},
    {"gfx/mistery.tga", DrawCardBack},
    {"gfx/memory/back.tga", DrawMemoryBackground},
    {"gfx/memory/cartes.tga", DrawCardFaces},
    {"gfx/memory/logo.tga", DrawMemoryLogo},
    {"gfx/blocgame/bcks.tga", DrawConveyorBackground},
    {"gfx/blocgame/animals.tga", DrawBlockAtlas},
    {"gfx/blocgame/select.tga", DrawBlockGlow},
    {"gfx/taquin/taq1.tga", DrawFarmScene},
    {"gfx/taquin/taq1win.tga", DrawFarmSceneWon},
    {"gfx/taquin/corner.tga", DrawCorner},
    {"gfx/taquin/cornerdog.tga", DrawCornerDog},
};

// Voices arrive cut and faded; only their peak is set.
enum class Loudness { Effect, Soft, Voice, Music };

struct ScoreFile {
    const char* path;
    Score (*score)();
    Loudness loudness;
};

const ScoreFile ScoreFiles[] = {
    {"audio/musicintro.ogg", MenuMusic, Loudness::Music},
    {"audio/ingame01.ogg", CalmMusic, Loudness::Music},
    {"audio/ingame02.ogg", BouncyMusic, Loudness::Music},
    {"audio/ingame03.ogg", GentleMusic, Loudness::Music},
    {"audio/click1.ogg", WoodBlockClick, Loudness::Effect},
    {"audio/bonslide.ogg", RisingArpeggio, Loudness::Effect},
    {"audio/gagnebloc.ogg", PairFound, Loudness::Effect},
    {"audio/bon.ogg", WellDone, Loudness::Effect},
    {"audio/mauvais.ogg", NotQuite, Loudness::Effect},
    {"audio/win.ogg", OhOh, Loudness::Effect},
    {"audio/memorygagne.ogg", SmallFanfare, Loudness::Effect},
};

struct SynthFile {
    const char* path;  // a ".wav" is written as RIFF WAVE, the rest as OGG Vorbis
    Sound (*make)();
    Loudness loudness;
};

const SynthFile SynthFiles[] = {
    {"audio/click2.ogg", PopClick, Loudness::Effect},
    {"audio/slide.ogg", Swish, Loudness::Effect},
    {"audio/beepslide.ogg", Beep, Loudness::Effect},
    {"audio/tick.wav", Tick, Loudness::Soft},
};

struct VoiceFile {
    const char* path;
    const char* recording;  // under Recordings
};

const VoiceFile VoiceFiles[] = {
    {"audio/dog.ogg", "mammals/dogs/dog.ogg"},
    {"audio/pig.ogg", "mammals/pig.ogg"},
    {"audio/frog.ogg", "amphibians/frog.ogg"},
    {"audio/cow.ogg", "mammals/bovines/cow.ogg"},
    {"audio/sheep.ogg", "mammals/bovines/sheep.ogg"},
};

struct DialogText {
    const char* name;
    const char* english;
    TextFrame frame;
    bool inButtonRow;  // set with the other buttons: one size, one baseline
};

// Each text's room in the dialog, in pixels, at the 11-pixel em of an 8-point dialog
// font: the caption bar less its margins (its frame and its line, and a pixel of the
// picture on each side); beside the check box's box, the free width up
// to the dialog's right edge (nothing stands there at its height; mirrored, up to its
// left edge); a push button's 75 x 26 less its border and 4 pixels on each side; the
// Switches label's 172 x 18 and, beside a radio button's box, its 154 x 18, less a
// pixel of the picture on each side.
const DialogText DialogTexts[] = {
    // TRANSLATORS: the start window's title; write the "!" as your language does.
    {"text_caption.png", N_("Welcome to Kipolo !"), {330, 15, 11, 9, 1, false}, false},
    // TRANSLATORS: a check box of the start window: the games play without background music.
    {"text_nomusic.png", N_("No Music"), {150, 24, 11, 8, 2, false}, false},
    // TRANSLATORS: the start window's buttons, each 75 pixels wide: start the games, close
    // Kipolo, open the help page for parents.
    {"text_ok.png", N_("Ok"), {66, 18, 11, 8.5, 1, true}, true},
    {"text_quit.png", N_("Quit"), {66, 18, 11, 8.5, 1, true}, true},
    {"text_help.png", N_("Help"), {66, 18, 11, 8.5, 1, true}, true},
    // TRANSLATORS: the start window's heading over three choices: whether a child plays with
    // switches (big buttons that press Space or Enter, for a child who cannot use a mouse).
    {"text_switches.png", N_("Switches"), {170, 17, 11, 8, 1, false}, false},
    // TRANSLATORS: the first choice under "Switches": no switches, the mouse plays as usual.
    {"text_switchesoff.png", N_("Off"), {152, 17, 11, 8, 1, false}, false},
    // TRANSLATORS: the second choice under "Switches": the highlight moves by itself and the
    // one switch chooses.
    {"text_oneswitch.png", N_("One switch"), {152, 17, 11, 8, 1, false}, false},
    // TRANSLATORS: the third choice under "Switches": one switch moves the highlight, the
    // other chooses.
    {"text_twoswitches.png", N_("Two switches"), {152, 17, 11, 8, 1, false}, false},
};

// With one switch, the highlight's speed: the label under the speeds' radio buttons
// names the chosen one. The numbers are the program's speeds in seconds, from the
// fastest; the whole ones take the language's digits, and the one fraction is
// translated whole, with its decimal mark.
// TRANSLATORS: one and a half (seconds), a speed of the highlight with one switch: write it
// as your language writes numbers, with its digits and its decimal mark (1,5 in many).
const char* const StepSeconds[] = {"1", N_("1.5"), "2", "3", "5"};
// TRANSLATORS: with one switch, how long the highlight rests on each choice; {seconds} is
// one of 1, 1.5, 2, 3 or 5, written in your language's digits. "s" is the abbreviation of
// seconds.
const char* const StepText = N_("{seconds} s a step");
const TextFrame StepFrame = {158, 17, 11, 8, 1, false};
const int IconSizes[] = {16, 32, 48, 64, 128, 256};

// The Windows installer's pages show these; they lie beside the resources, which the
// program has built in, but are none of them.
const PictureFile InstallerPictures[] = {
    {"installer-sidebar.bmp", DrawInstallerSidebar},
    {"installer-header.bmp", DrawInstallerHeader},
};
// The browser build's pictures, beside the built-in files but not built in: the title
// picture for screens of two and three device pixels per CSS pixel, the web app's icons
// and the tablet's home-screen icon.
const PictureFile WebPictures[] = {
    {"web/title@2x.png", [] { return DrawTitle(2); }},
    {"web/title@3x.png", [] { return DrawTitle(3); }},
    {"web/icon192.png", [] { return DrawIcon(192); }},
    {"web/icon512.png", [] { return DrawIcon(512); }},
    {"web/icon512-maskable.png", [] { return DrawFullBleedIcon(512); }},
    {"web/apple-touch-icon.png", [] { return DrawFullBleedIcon(180); }},
};

// Jobs run on a few threads in any order; every job writes its own files only, so the
// bytes do not depend on the order. A job may queue more jobs.
class JobQueue {
public:
    void Push(std::function<bool()> job, bool urgent = false) {
        std::lock_guard<std::mutex> hold(lock);
        if (urgent) jobs.push_front(std::move(job));
        else jobs.push_back(std::move(job));
        wake.notify_one();
    }

    bool Run(int threads) {
        std::vector<std::thread> workers;
        for (int i = 0; i < threads; ++i) workers.emplace_back([this] { Work(); });
        for (std::thread& t : workers) t.join();
        return !failed;
    }

private:
    void Work() {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            wake.wait(hold, [this] { return !jobs.empty() || running == 0; });
            if (jobs.empty()) break;
            std::function<bool()> job = std::move(jobs.front());
            jobs.pop_front();
            ++running;
            hold.unlock();
            bool ok = job();
            hold.lock();
            --running;
            failed |= !ok;
            wake.notify_all();
        }
        wake.notify_all();
    }

    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::function<bool()>> jobs;
    int running = 0;
    bool failed = false;
};

uint32_t Serial(const char* path) {
    uint32_t h = 2166136261u;
    for (const char* p = path; *p; ++p) h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
    return h;
}

bool Report(bool ok, const std::string& what) {
    if (!ok) std::fprintf(stderr, "kipolo_assetgen: could not write %s\n", what.c_str());
    return ok;
}

bool EncodeSound(const std::string& dataDir, const char* path, Sound sound, Loudness loudness) {
    if (loudness == Loudness::Music) {
        TrimTail(sound, -66);
        NormaliseRms(sound, -18, -3);
        FadeEdges(sound, 0.002, 0.08);
    } else if (loudness == Loudness::Effect || loudness == Loudness::Soft) {
        sound = ToMono(sound);
        TrimTail(sound, -60);
        FadeEdges(sound, 0.0005, 0.01);
        NormalisePeak(sound, loudness == Loudness::Soft ? SoftPeakDb : EffectPeakDb);
    } else {
        NormalisePeak(sound, EffectPeakDb);
    }
    const std::string file = dataDir + "/" + path;
    if (std::string(path).find(".wav") != std::string::npos) return Report(WriteWave(file, sound), path);
    return Report(WriteOgg(file, sound, VorbisQuality, Serial(path)), path);
}

bool WriteVoice(const std::string& dataDir, const VoiceFile& file) {
    const std::string recording = std::string(Recordings) + file.recording;
    std::optional<Recording> r = DecodeRecording(recording);
    if (!r) {
        std::fprintf(stderr, "kipolo_assetgen: cannot read the recording %s (package tuxpaint-stamps-default)\n",
                     recording.c_str());
        return false;
    }
    std::optional<Voice> voice = CutVoice(*r);
    if (!voice) {
        std::fprintf(stderr, "kipolo_assetgen: %s holds no call of 0.4 to 1.6 s\n", recording.c_str());
        return false;
    }
    std::printf("kipolo_assetgen: %s is %.3f to %.3f s of %s\n", file.path, voice->from, voice->to, recording.c_str());
    return EncodeSound(dataDir, file.path, std::move(voice->sound), Loudness::Voice);
}

// English and every language that has a catalogue.
std::vector<Wording> Wordings() {
    std::vector<Wording> wordings = {{"en", false}};
    for (int i = 0; i < CatalogueCount(); ++i)
        wordings.push_back({CatalogueLanguage(i), IsRightToLeftLanguage(CatalogueLanguage(i))});
    return wordings;
}

// A picture with words in folder/ for a language other than English.
std::string InLanguageFolder(const Wording& wording, const std::string& folder, const std::string& name) {
    return wording.language == "en" ? name : folder + wording.language + "/" + name;
}

bool ReportNotes(const TextNotes& notes) {
    for (const std::string& note : notes.adjusted) std::printf("kipolo_assetgen: set smaller or wrapped: %s\n", note.c_str());
    for (const std::string& problem : notes.problems) std::fprintf(stderr, "kipolo_assetgen: %s\n", problem.c_str());
    return notes.problems.empty();
}

bool WriteRendererPage(const std::string& dataDir, const Wording& wording) {
    TextNotes notes;
    Picture page = DrawRendererPage(wording, notes);
    if (!ReportNotes(notes) || !page) return false;
    const std::string path = InLanguageFolder(wording, "locale/", "page1.jpg");
    std::filesystem::create_directories(std::filesystem::path(dataDir + "/" + path).parent_path());
    return Report(WriteJpeg(dataDir + "/" + path, page->surface(), 92), path);
}

// The letters of a UTF-8 text, each as its bytes.
std::vector<std::string> Letters(const std::string& text) {
    std::vector<std::string> letters;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 || letters.empty()) letters.emplace_back();
        letters.back() += c;
    }
    return letters;
}

std::string StepWords(const Wording& wording, const char* seconds) {
    std::string number;
    if (std::strchr(seconds, '.') != nullptr) {
        number = wording.Translate(seconds);
    } else {
        const std::vector<std::string> digits = Letters(wording.Translate(N_("0123456789")));
        for (const char* d = seconds; *d != '\0'; ++d) number += digits.size() == 10 ? digits[*d - '0'] : std::string(1, *d);
    }
    std::string text = wording.Translate(StepText);
    const std::string slot = "{seconds}";
    const size_t at = text.find(slot);
    if (at != std::string::npos) text.replace(at, slot.size(), number);
    return text;
}

bool WriteResources(const std::string& resourceDir, const std::string& embeddedSource) {
    std::vector<std::pair<std::string, std::string>> files;
    Picture title = DrawTitle();
    files.emplace_back("title.png", EncodePng(title->surface()));
    for (int size : IconSizes) {
        Picture icon = DrawIcon(size);
        files.emplace_back("icon" + std::to_string(size) + ".png", EncodePng(icon->surface()));
    }
    TextNotes notes;
    for (const Wording& wording : Wordings()) {
        std::vector<DialogLabel> row;
        for (const DialogText& text : DialogTexts) {
            const std::string name = InLanguageFolder(wording, "", text.name);
            if (text.inButtonRow) {
                row.push_back({name, text.english, text.frame});
                continue;
            }
            Picture lettering = DrawDialogText(wording, name, text.english, wording.Translate(text.english),
                                               text.frame, notes);
            if (lettering) files.emplace_back(name, EncodePng(lettering->surface()));
        }
        for (size_t i = 0; i < std::size(StepSeconds); ++i) {
            const std::string name = InLanguageFolder(wording, "", "text_step" + std::to_string(i) + ".png");
            Picture lettering = DrawDialogText(wording, name, StepText, StepWords(wording, StepSeconds[i]), StepFrame, notes);
            if (lettering) files.emplace_back(name, EncodePng(lettering->surface()));
        }
        std::vector<Picture> buttons = DrawDialogRow(wording, row, notes);
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]) files.emplace_back(row[i].name, EncodePng(buttons[i]->surface()));
    }
    bool ok = ReportNotes(notes) && Report(WriteEmbeddedSource(embeddedSource, files), embeddedSource);
    for (const PictureFile& web : WebPictures) {
        Picture picture = web.draw();
        files.emplace_back(web.path, EncodePng(picture->surface()));
    }
    for (const auto& [name, bytes] : files) {
        std::string path = resourceDir + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ok &= Report(WriteFile(path, bytes.data(), bytes.size()), path);
    }
    return ok;
}

struct ScriptSample {
    const char* file;
    const char* language;
    bool rightToLeft;
    const char* text;
};

// Each script the catalogues bring besides Latin and Cyrillic, shaped, and the same
// letters kept apart by zero-width non-joiners: Arabic joins its letters, Devanagari
// forms the conjunct of ksha, CJK needs its own font.
const ScriptSample ScriptSamples[] = {
    {"arabic.png", "ar", true, "\u0645\u0631\u062d\u0628\u0627"},
    {"arabic_apart.png", "ar", true, "\u0645\u200c\u0631\u200c\u062d\u200c\u0628\u200c\u0627"},
    {"devanagari.png", "hi", false, "\u0915\u094d\u0937\u0924\u094d\u0930\u093f\u092f"},
    {"devanagari_apart.png", "hi", false, "\u0915\u094d\u200c\u0937\u0924\u094d\u200c\u0930\u093f\u092f"},
    {"cjk.png", "ja", false, "\u6b22\u8fce \u3088\u3046\u3053\u305d"},
};

int WriteScriptSamples(const std::string& folder) {
    std::filesystem::create_directories(folder);
    TextNotes notes;
    bool ok = true;
    for (const ScriptSample& sample : ScriptSamples) {
        Picture p = DrawScriptSample(sample.language, sample.rightToLeft, sample.text, notes);
        ok &= p && Report(WritePng(folder + "/" + sample.file, p->surface()), sample.file);
    }
    return ReportNotes(notes) && ok ? 0 : 1;
}

int Generate(const std::string& dataDir, const std::string& resourceDir, const std::string& embeddedSource,
             const std::string& helpSource) {
    auto start = std::chrono::steady_clock::now();
    if (!OpenEmojiFont(EmojiFont) || !OpenFonts()) {
        std::fprintf(stderr, "kipolo_assetgen: a font is missing (%s, Comic Neue, DejaVu Sans)\n", EmojiFont);
        return 1;
    }

    JobQueue queue;
    // The soundfont renders on one thread, one score after the other, so that each score meets
    // the synthesiser in the same state on every run; encoding then spreads over the workers.
    queue.Push([&queue, &dataDir] {
        ScoreRenderer renderer;
        if (!renderer.Open(SoundFont)) return Report(false, std::string("with the soundfont ") + SoundFont);
        for (const ScoreFile& file : ScoreFiles) {
            Sound sound = renderer.Render(file.score());
            queue.Push(
                [&dataDir, file, s = std::move(sound)]() mutable {
                    return EncodeSound(dataDir, file.path, std::move(s), file.loudness);
                },
                true);
        }
        return true;
    });
    for (const SynthFile& file : SynthFiles)
        queue.Push([&dataDir, file] { return EncodeSound(dataDir, file.path, file.make(), file.loudness); });
    for (const VoiceFile& file : VoiceFiles) queue.Push([&dataDir, file] { return WriteVoice(dataDir, file); });
    for (const PictureFile& file : PictureFiles)
        queue.Push([&dataDir, file] {
            Picture p = file.draw();
            return Report(WriteTga(dataDir + "/" + file.path, p->surface()), file.path);
        });
    for (const Wording& wording : Wordings())
        queue.Push([&dataDir, wording] { return WriteRendererPage(dataDir, wording); });
    queue.Push([&dataDir, &helpSource] { return Report(WriteHelpFolder(dataDir, helpSource), "help"); });
    queue.Push([&resourceDir, &embeddedSource] { return WriteResources(resourceDir, embeddedSource); });
    for (const PictureFile& file : InstallerPictures)
        queue.Push([&resourceDir, file] {
            Picture p = file.draw();
            return Report(WriteBmp(resourceDir + "/" + file.path, p->surface()), file.path);
        });

    bool ok = queue.Run(WorkerCount);
    CloseFonts();
    CloseEmojiFont();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("kipolo_assetgen: data written in %.1f s\n", seconds);
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace assetgen

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--review") == 0) {
        if (!assetgen::OpenFonts()) return 1;
        bool ok = assetgen::WriteReview(argv[2], argv[3]);
        assetgen::CloseFonts();
        return ok ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--script-samples") == 0) return assetgen::WriteScriptSamples(argv[2]);
    if (argc != 5) {
        std::fprintf(stderr, "usage: kipolo_assetgen DATA_DIR RESOURCES_DIR EMBEDDED_CPP HELP_SOURCE_DIR\n"
                             "       kipolo_assetgen --review DATA_DIR REVIEW_DIR\n"
                             "       kipolo_assetgen --script-samples FOLDER\n");
        return 2;
    }
    return assetgen::Generate(argv[1], argv[2], argv[3], argv[4]);
}
