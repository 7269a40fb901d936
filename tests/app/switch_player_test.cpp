// The switch players: every game played to a win through the scanner alone, with two switches (Space steps, Enter chooses) and with one (Space chooses what the stepping highlight lights), then home and out by the door.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/switch_scan.h"
#include "engine/input/input.h"
#include "engine/paths/paths.h"
#include "engine/timing/timing.h"
#include "engine/window/window.h"
#include "games/bloc/bloc_game.h"
#include "games/bloc/bloc_game_local.h"
#include "games/memory/memory_game_local.h"
#include "games/menu/main_menu.h"
#include "games/music/music_game_local.h"
#include "games/screens.h"
#include "games/silhouette/silhouette_game_local.h"
#include "games/slice/slice_game_local.h"
#include "games/taquin/taquin_game_local.h"
#include "games/tictactoe/tictactoe_game_local.h"
#include "platform/test/test_host.h"
#include "tests/games/player_fixture.h"
#include "tests/support/host_fixture.h"

// The player is the oracle: it reads each game's state to decide which choice to aim
// at, as a child who knows the game would, and reads where the highlight is from the
// pointer, which rests at the lit choice's press point between choosings. Choices are
// named by their screen's ids: a menu button's, a card's cell, an animal's slot, a
// piece's slot, a cell of the board, a block's row and column, a slice's row (its
// turns by their marks), an animal or a shadow by its index.
namespace {

constexpr int MaxTurnsPerGame = 400000;
constexpr uint32_t PressMilliseconds = 80;

// Where each game's button lies on the menu, in the order of the screens' table.
struct MenuButtonPoint {
    const char* game;
    int x, y;
};
const MenuButtonPoint MenuButtonPoints[] = {
    {"slice", 375, 80},     {"music", 528, 80},     {"memory", 312, 221},     {"bloc", 530, 215},
    {"taquin", 370, 370},   {"tictactoe", 585, 350}, {"silhouette", 191, 364},
};
constexpr int DoorX = 593;
constexpr int DoorY = 447;

// What the player aims at: a choice of a stage, or the highlight's own Home.
struct Aim {
    bool home = false;
    int stage = 0;
    bool (*matches)(const SwitchChoice&, int) = nullptr;  // with the aim's argument
    int argument = 0;
};

bool HasId(const SwitchChoice& c, int id) { return c.id == id; }
bool HasMark(const SwitchChoice& c, int mark) { return static_cast<int>(c.mark) == mark; }
bool Contains(const SwitchChoice& c, int point) {
    const int x = point / 1000, y = point % 1000;
    return c.x <= x && x < c.x + c.width && c.y <= y && y < c.y + c.height;
}

Aim ChoiceWithId(int stage, int id) { return {false, stage, HasId, id}; }
Aim HomeAim() { return {true, 0, nullptr, 0}; }

struct WinFigures {
    std::string game;
    int presses = 0;      // switch presses from the game's first frame to its win
    int mouseClicks = 0;  // what a mouse player makes for the same decisions
    uint32_t milliseconds = 0;
    int choosings = 0;
    int fewestChoosings = -1;
};

// The slot of the taquin board, the cell of the board: pure moves the deciders share.
using Board = std::array<int16_t, TaquinSlotCount>;

bool IsSolved(const Board& b) {
    for (int s = 0; s < TaquinBlank; ++s) {
        if (b[s] != s) return false;
    }
    return true;
}

bool Adjacent(int a, int b) {
    const int dc = a % 3 - b % 3, dr = a / 3 - b / 3;
    return dc * dc + dr * dr == 1;
}

// The first slot to click on the shortest way to the solved board.
int FirstSlideTowardsSolved(const Board& start) {
    std::map<Board, int> firstMove;
    std::queue<Board> open;
    firstMove[start] = -1;
    open.push(start);
    while (!open.empty()) {
        const Board board = open.front();
        open.pop();
        if (IsSolved(board)) return firstMove[board];
        const int blank = static_cast<int>(std::find(board.begin(), board.end(), TaquinBlank) - board.begin());
        for (int s = 0; s < TaquinSlotCount; ++s) {
            if (!Adjacent(s, blank)) continue;
            Board next = board;
            std::swap(next[s], next[blank]);
            if (firstMove.count(next) == 0) {
                firstMove[next] = firstMove[board] < 0 ? s : firstMove[board];
                open.push(next);
            }
        }
    }
    return -1;
}

// Noughts and crosses against a computer that picks a free cell at random: the move
// that wins most often (the computer's answers averaged, the player's maximised).
const int Lines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};

int16_t Winner(const std::array<int16_t, 9>& b) {
    for (const auto& l : Lines) {
        if (b[l[0]] != OwnerNone && b[l[0]] == b[l[1]] && b[l[1]] == b[l[2]]) return b[l[0]];
    }
    return OwnerNone;
}

double WinChance(std::array<int16_t, 9>& b, bool playerToMove, int* best) {
    const int16_t w = Winner(b);
    if (w != OwnerNone) return w == OwnerPlayer ? 1.0 : 0.0;
    std::vector<int> free;
    for (int i = 0; i < 9; ++i) {
        if (b[i] == OwnerNone) free.push_back(i);
    }
    if (free.empty()) return 0.0;
    double result = playerToMove ? -1.0 : 0.0;
    for (int i : free) {
        b[i] = playerToMove ? OwnerPlayer : OwnerComputer;
        const double chance = WinChance(b, !playerToMove, nullptr);
        b[i] = OwnerNone;
        if (!playerToMove) {
            result += chance / free.size();
        } else if (chance > result) {
            result = chance;
            if (best) *best = i;
        }
    }
    return result;
}

// The steps right that bring the target animal of row k to the middle.
int SliceStepsRight(int k) {
    for (int p = 0; p < 5; ++p) {
        if (SliceGame.cells[p][k] == SliceGame.targetAnimal) return (2 - p + 5) % 5;
    }
    return 0;
}

bool SliceRowsAtRest() {
    for (int k = 0; k < static_cast<int>(SliceGame.sliceCount); ++k) {
        if (SliceGame.sliceVelocity[k] != 0) return false;
    }
    return true;
}

// Each game's oracle: whether the game is won now, and what to aim at next (false: wait).
struct GamePlayer {
    const char* name;
    void (*begin)();  // notes what the win is measured against
    bool (*won)();
    bool (*decide)(int stage, Aim* aim);
    // The choosings a win takes when every one acts as the player aimed it, asked at
    // the win; -1 where chance decides (a belt that carries a block away, the
    // computer's replies, a board dealt after the first frame).
    int (*fewestChoosings)();
    // Wins in a row: where the first is a trifle (one slice, a sequence of one, a board
    // one slide from solved), the player goes on to those a child meets next.
    int wins;
};

int BlocLevelAtStart = 0;
int SliceTurnsAtStart = 0;

// Two choosings a turn: the row, then the turn.
void NoteSliceTurns() {
    SliceTurnsAtStart = 0;
    for (int k = 0; k < static_cast<int>(SliceGame.sliceCount); ++k) {
        const int right = SliceStepsRight(k);
        SliceTurnsAtStart += std::min(right, 5 - right);
    }
}

// Slices: the first row that does not show the target in the middle; chosen, then its
// turn the shorter way round.
bool SliceDecide(int stage, Aim* aim) {
    if (SliceGame.winning || !SliceRowsAtRest()) return false;
    if (stage == 1) {
        *aim = {false, 1, HasMark,
                static_cast<int>(SliceStepsRight(SliceGame.selectedSlice) <= 2 ? SwitchMark::TurnRight
                                                                               : SwitchMark::TurnLeft)};
        return true;
    }
    for (int k = 0; k < static_cast<int>(SliceGame.sliceCount); ++k) {
        if (SliceGame.cells[2][k] != SliceGame.targetAnimal) {
            *aim = ChoiceWithId(0, k);
            return true;
        }
    }
    return false;
}

// Listen and repeat: the next animal of the sequence, in the child's turn.
bool MusicDecide(int, Aim* aim) {
    if (MusicGame.stage != 5) return false;
    *aim = ChoiceWithId(0, MusicGame.sequence[MusicGame.answerCount]);
    return true;
}

// Memory, with a perfect memory: the twin of the card that is up alone, else the first
// card down. Cards turned in the pause after a pair are compared only when it ends, and
// a third card would turn them back: the player waits for the pause with two up.
int MemoryTwin(int cell) {
    for (int i = 0; i < 16; ++i) {
        if (i != cell && MemoryGame.cards[i].value == MemoryGame.cards[cell].value) return i;
    }
    return cell;
}

bool MemoryDecide(int, Aim* aim) {
    if (MemoryGame.phase == 2) return false;
    int up = 0;
    for (const MemoryCard& card : MemoryGame.cards) up += card.state == CardFaceUp;
    if (up >= 2) return false;
    int cell = -1;
    for (int i = 0; i < 16 && cell < 0; ++i) {
        if (MemoryGame.cards[i].state == CardFaceUp && MemoryGame.cards[MemoryTwin(i)].state == CardFaceDown) {
            cell = MemoryTwin(i);
        }
    }
    for (int i = 0; i < 16 && cell < 0; ++i) {
        if (MemoryGame.cards[i].state == CardFaceDown) cell = i;
    }
    if (cell < 0) return false;
    *aim = ChoiceWithId(0, cell);
    return true;
}

// The conveyor: the partner of the selected block, else the first block of a pair
// among those the highlight can reach now.
bool BlocDecide(int, Aim* aim) {
    SwitchChoice choices[MaxSwitchChoices];
    const int n = BlocGameSwitchChoices(0, choices, MaxSwitchChoices);
    const auto animal = [](const SwitchChoice& c) {
        return BlocGame.rows[c.id / 7].blocks[c.id % 7].animal;
    };
    const auto selected = [](const SwitchChoice& c) {
        return BlocGame.rows[c.id / 7].blocks[c.id % 7].selected;
    };
    for (int i = 0; i < n; ++i) {
        if (!selected(choices[i])) continue;
        for (int j = 0; j < n; ++j) {
            if (j != i && !selected(choices[j]) && animal(choices[j]) == animal(choices[i])) {
                *aim = ChoiceWithId(0, choices[j].id);
                return true;
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (animal(choices[j]) == animal(choices[i])) {
                *aim = ChoiceWithId(0, choices[i].id);
                return true;
            }
        }
    }
    return false;
}

// Sliding puzzle: the first slide of a shortest solution.
bool TaquinDecide(int, Aim* aim) {
    if (TaquinGame.winTimer > 0 || TaquinGame.shuffling) return false;
    Board board;
    for (int s = 0; s < TaquinSlotCount; ++s) board[s] = TaquinGame.slots[s].piece;
    const int slot = FirstSlideTowardsSolved(board);
    if (slot < 0) return false;
    *aim = ChoiceWithId(0, slot);
    return true;
}

// Noughts and crosses: the cell that wins most often against the random computer.
bool TicTacToeDecide(int, Aim* aim) {
    if (!TicTacToeGame.playerTurn || TicTacToeGame.matchOver) return false;
    std::array<int16_t, 9> board;
    for (int i = 0; i < 9; ++i) board[i] = TicTacToeGame.board[i].owner;
    int best = -1;
    WinChance(board, true, &best);
    if (best < 0) return false;
    *aim = ChoiceWithId(0, best);
    return true;
}

// Silhouettes: the first loose animal lifted, dropped on its own shadow.
bool SilhouetteDecide(int stage, Aim* aim) {
    if (SilhouetteGame.filledCount >= SilhouetteCount) return false;
    if (stage == 0) {
        for (int i = 0; i < SilhouetteCount; ++i) {
            if (!SilhouetteGame.pieces[i].placed) {
                *aim = ChoiceWithId(0, i);
                return true;
            }
        }
        return false;
    }
    const int lifted = SilhouetteGame.draggedPiece;
    if (lifted == NoPiece) return false;
    for (int j = 0; j < SilhouetteCount; ++j) {
        if (!SilhouetteGame.silhouettes[j].filled &&
            SilhouetteGame.silhouettes[j].animal == SilhouetteGame.pieces[lifted].animal) {
            *aim = ChoiceWithId(1, j);
            return true;
        }
    }
    return false;
}

const GamePlayer GamePlayers[] = {
    {"slice", NoteSliceTurns, [] { return SliceGame.winning; }, SliceDecide, [] { return 2 * SliceTurnsAtStart; }, 4},
    {"music", [] {}, [] { return MusicGame.stage == 6; }, MusicDecide,
     [] { return static_cast<int>(MusicGame.answerCount); }, 3},
    {"memory", [] {}, [] { return MemoryGame.phase == 2; }, MemoryDecide, [] { return 16; }, 1},
    {"bloc", [] { BlocLevelAtStart = BlocGame.blocLevel; }, [] { return BlocGame.blocLevel != BlocLevelAtStart; },
     BlocDecide, [] { return -1; }, 2},
    {"taquin", [] {}, [] { return TaquinGame.winTimer > 0; }, TaquinDecide, [] { return -1; }, 3},
    {"tictactoe", [] {},
     [] {
         std::array<int16_t, 9> board;
         for (int i = 0; i < 9; ++i) board[i] = TicTacToeGame.board[i].owner;
         return TicTacToeGame.matchOver && Winner(board) == OwnerPlayer;
     },
     TicTacToeDecide, [] { return -1; }, 1},
    {"silhouette", [] {}, [] { return SilhouetteGame.filledCount >= SilhouetteCount; }, SilhouetteDecide,
     [] { return 2 * SilhouetteCount; }, 1},
};

// One player at the switches. Space and Enter are its only input; it learns where the
// highlight is from the pointer and from the order it steps in.
class SwitchPlayer {
public:
    explicit SwitchPlayer(SwitchSettings settings) : settings_(settings) {}

    void Start() {
        StartSwitchScanning(settings_);
        NewScreen();
        Turn();
    }

    // Steps (or waits) to the aim and chooses it; false when it cannot be reached.
    bool Choose(const Aim& aim, std::string* why) {
        for (int tries = 0; tries < 4 * (MaxSwitchChoices + 1); ++tries) {
            if (settings_.mode == SwitchMode::TwoSwitches) Resolve(Prediction::Same);
            const int n = Read();
            if (!aim.home && stage_ != aim.stage) {
                *why = "the highlight is at stage " + std::to_string(stage_) + ", the aim at " +
                       std::to_string(aim.stage);
                return false;
            }
            const int target = aim.home ? n : Find(aim, n);
            if (target < 0) {
                *why = "no choice of stage " + std::to_string(aim.stage) + " is the aim (" +
                       std::to_string(n) + " choices)";
                return false;
            }
            // One switch: a press that could count after the next step is left for the next round.
            const bool inTime = settings_.mode == SwitchMode::TwoSwitches ||
                                Now() - lastStep_ >= 0x80000000u ||
                                Now() - lastStep_ + 2 * PressMilliseconds < settings_.stepMilliseconds;
            if (lit_ == target && inTime) {
                Act(target, n);
                return true;
            }
            Step();
        }
        *why = "the highlight never reached the aim";
        return false;
    }

    // A turn of the program as time passes, the switches untouched.
    void Wait() {
        Turn();
        Follow();
    }

    // The screen changed under the player (a game was entered, the menu came back).
    void NewScreen() {
        stage_ = 0;
        lit_ = 0;
        litId_ = -1;
        litHome_ = false;
        lastStep_ = Now() + settings_.stepMilliseconds;  // the first choice rests one step more
    }

    // The stage the highlight is at, as the last choosing led there.
    int Stage() {
        Read();
        return stage_;
    }

    int presses = 0;
    int mouseClicks = 0;
    int choosings = 0;

private:
    // The choices now, at the stage the highlight is at; an empty stage is stage 0.
    int Read() {
        const ScreenEntry* screen = CurrentScreen();
        int n = screen ? screen->switchChoices(stage_, choices_, MaxSwitchChoices) : 0;
        if (n == 0 && stage_ != 0) {
            stage_ = 0;
            n = screen->switchChoices(0, choices_, MaxSwitchChoices);
        }
        if (litId_ >= 0) {
            for (int i = 0; i < n; ++i) {
                if (choices_[i].id == litId_) lit_ = i;
            }
        }
        if (litHome_) lit_ = n;
        if (lit_ > n) lit_ = n;
        return n;
    }

    int Find(const Aim& aim, int n) const {
        for (int i = 0; i < n; ++i) {
            if (aim.matches(choices_[i], aim.argument)) return i;
        }
        return -1;
    }

    // Where the highlight can be: the choices (Home last) whose press point the pointer
    // rests at; the predicted one when it is among them, else the first after it.
    enum class Prediction { First, Same, Next };
    void Resolve(Prediction prediction) {
        const int n = Read();
        int predicted = prediction == Prediction::First ? 0 : prediction == Prediction::Same ? lit_ : lit_ + 1;
        predicted %= n + 1;
        const int px = GetMouseX(), py = GetMouseY();
        std::vector<int> at;
        for (int i = 0; i < n; ++i) {
            if (std::abs(choices_[i].pressX - px) <= 2 && std::abs(choices_[i].pressY - py) <= 2) at.push_back(i);
        }
        const ScreenEntry* screen = CurrentScreen();
        if (screen && screen->HasHomeButton() && std::abs(screen->homeX + 20 - px) <= 2 &&
            std::abs(screen->homeY + 20 - py) <= 2) {
            at.push_back(n);
        }
        int lit = predicted;
        if (!at.empty() && std::find(at.begin(), at.end(), predicted) == at.end()) {
            lit = at[0];
            for (int i : at) {
                if (i >= predicted) {
                    lit = i;
                    break;
                }
            }
        }
        lit_ = lit;
        litHome_ = lit == n;
        litId_ = lit < n ? choices_[lit].id : -1;
    }

    // Two switches: Space. One switch: the highlight's own step, waited for.
    void Step() {
        if (settings_.mode == SwitchMode::TwoSwitches) {
            Press(KeySpace);
            Resolve(Prediction::Next);
            return;
        }
        const int startStep = steps_;
        for (int turn = 0; turn < 2000 && steps_ == startStep; ++turn) Wait();
    }

    // One switch: a step seen as the pointer moving, or as a step's time gone by with
    // the pointer where it was (two choices that press at the same point follow each other).
    void Follow() {
        if (settings_.mode != SwitchMode::OneSwitch) return;
        const uint32_t now = Now();
        const bool moved = !PointerOnLit();
        const bool timeUp = now - lastStep_ < 0x80000000u && now - lastStep_ >= settings_.stepMilliseconds * 5 / 4;
        if (!moved && !timeUp) return;
        Resolve(Prediction::Next);
        lastStep_ = moved ? now : lastStep_ + settings_.stepMilliseconds;
        ++steps_;
    }

    // The pointer is still at the press point of what the player takes to be lit (a
    // riding block's moves with it).
    bool PointerOnLit() {
        const int n = Read();
        int x = 0, y = 0;
        if (lit_ < n) {
            x = choices_[lit_].pressX;
            y = choices_[lit_].pressY;
        } else if (CurrentScreen() && CurrentScreen()->HasHomeButton()) {
            x = CurrentScreen()->homeX + 20;
            y = CurrentScreen()->homeY + 20;
        }
        return std::abs(GetMouseX() - x) <= 2 && std::abs(GetMouseY() - y) <= 2;
    }

    void Act(int target, int n) {
        const SwitchChoice chosen = target < n ? choices_[target] : SwitchChoice{};
        const std::string screen = CurrentScreen() ? CurrentScreen()->name : "";
        // A click on the slice row already selected changes nothing: a mouse skips it.
        const bool useless = screen == "slice" && chosen.nextStage == 1 && SliceGame.selectedSlice == chosen.id;
        Press(settings_.mode == SwitchMode::TwoSwitches ? KeyReturn : KeySpace);
        if (target == n) return;
        ++choosings;
        // Every choosing, for the story of a failure.
        std::printf("  %s, stage %d: choice %d of %d (id %d, %d clicks)\n", screen.c_str(), stage_, target, n,
                    chosen.id, chosen.clicks);
        if (chosen.press == SwitchPress::Click) {
            mouseClicks += useless ? 0 : chosen.clicks;
            for (int t = 0; t < 6 * chosen.clicks + 2; ++t) Turn();
        } else {
            mouseClicks += chosen.press == SwitchPress::Lift ? 1 : 0;
            for (int t = 0; t < 4; ++t) Turn();
        }
        // A new stage starts at its first choice; in the same stage the highlight stays
        // on what it was on, or goes to the next one still there.
        const bool sameStage = chosen.nextStage == stage_;
        stage_ = chosen.nextStage;
        Resolve(sameStage ? Prediction::Same : Prediction::First);
        lastStep_ = Now();
    }

    // The switch held for 80 ms of the clock, then let go.
    void Press(uint8_t key) {
        ++presses;
        TestHost::SetKey(key, true);
        const uint32_t start = Now();
        while (Now() - start < PressMilliseconds) Turn();
        TestHost::SetKey(key, false);
        Turn();
    }

    static uint32_t Now() { return GetMilliseconds(); }
    static void Turn() { TurnWithSound(); }

    SwitchSettings settings_;
    SwitchChoice choices_[MaxSwitchChoices] = {};
    int stage_ = 0;
    int lit_ = 0;
    int litId_ = -1;
    bool litHome_ = false;
    int steps_ = 0;
    uint32_t lastStep_ = 0;
};

// The mouse rests in its corner for the whole run: the switches alone play.
class SwitchPlayerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        LoadHomeButton(ResolveDataPath("data\\gfx\\home.tga"));
        InitMainMenu();
        ASSERT_EQ(CurrentFrameRoutine, MainMenuFrame);
    }

    // Enters every game from the menu, plays it to a win, goes home; then the door.
    std::vector<WinFigures> PlayEverything(SwitchSettings settings) {
        SwitchPlayer player(settings);
        player.Start();
        std::vector<WinFigures> figures;
        std::string why;
        for (const GamePlayer& game : GamePlayers) {
            SCOPED_TRACE(game.name);
            const MenuButtonPoint* button = nullptr;
            for (const MenuButtonPoint& b : MenuButtonPoints) {
                if (std::string(b.game) == game.name) button = &b;
            }
            Aim enter{false, 0, Contains, button->x * 1000 + button->y};
            if (!player.Choose(enter, &why)) {
                ADD_FAILURE() << "the menu's " << game.name << " button: " << why;
                return figures;
            }
            for (int t = 0; t < 10 && !IsCurrent(game.name); ++t) player.Wait();
            if (!IsCurrent(game.name)) {
                ADD_FAILURE() << "choosing the " << game.name << " button left "
                              << (CurrentScreen() ? CurrentScreen()->name : "no screen") << " current";
                return figures;
            }
            player.NewScreen();
            for (int round = 1; round <= game.wins; ++round) {
                // The next board comes once the last win has been shown (a level is won
                // at once); the next win is measured from there.
                game.begin();
                for (int t = 0; t < MaxTurnsPerGame && game.won(); ++t) player.Wait();
                game.begin();
                WinFigures win;
                win.game = game.wins > 1 ? std::string(game.name) + " " + std::to_string(round) : game.name;
                const int pressesBefore = player.presses, clicksBefore = player.mouseClicks,
                          choosingsBefore = player.choosings;
                const uint32_t start = GetMilliseconds();
                for (int turns = 0; !game.won() && turns < MaxTurnsPerGame; ++turns) {
                    Aim aim;
                    if (!game.decide(player.Stage(), &aim)) {
                        player.Wait();
                        continue;
                    }
                    if (!player.Choose(aim, &why)) player.Wait();
                    if (!IsCurrent(game.name)) break;
                }
                if (!game.won()) {
                    ADD_FAILURE() << win.game << " was not won: " << why << " ("
                                  << player.presses - pressesBefore << " presses)";
                    return figures;
                }
                win.presses = player.presses - pressesBefore;
                win.mouseClicks = player.mouseClicks - clicksBefore;
                win.choosings = player.choosings - choosingsBefore;
                win.milliseconds = GetMilliseconds() - start;
                win.fewestChoosings = game.fewestChoosings();
                figures.push_back(win);
            }

            if (!player.Choose(HomeAim(), &why)) {
                ADD_FAILURE() << "Home in " << game.name << ": " << why;
                return figures;
            }
            for (int t = 0; t < 10 && !IsCurrent("menu"); ++t) player.Wait();
            if (!IsCurrent("menu")) {
                ADD_FAILURE() << "Home in " << game.name << " did not bring the menu back";
                return figures;
            }
            player.NewScreen();
        }
        Aim door{false, 0, Contains, DoorX * 1000 + DoorY};
        EXPECT_TRUE(player.Choose(door, &why)) << "the door: " << why;
        for (int t = 0; t < 10 && !IsQuitRequested(); ++t) player.Wait();
        EXPECT_TRUE(IsQuitRequested()) << "the door did not end the program";
        EXPECT_EQ(CurrentFrameRoutine, nullptr);
        return figures;
    }

    static bool IsCurrent(const char* name) {
        return CurrentScreen() && std::string(CurrentScreen()->name) == name;
    }
};

size_t WinsInAll() {
    size_t wins = 0;
    for (const GamePlayer& game : GamePlayers) wins += static_cast<size_t>(game.wins);
    return wins;
}

void PrintFigures(const char* title, const std::vector<WinFigures>& figures, bool seconds) {
    std::printf("%s\n%-11s %8s %9s %12s%s\n", title, "game", "presses", "choosings", "mouse clicks",
                seconds ? "   seconds" : "");
    for (const WinFigures& f : figures) {
        std::printf("%-13s %8d %9d %12d", f.game.c_str(), f.presses, f.choosings, f.mouseClicks);
        if (seconds) std::printf("   %7.1f", f.milliseconds / 1000.0);
        std::printf("\n");
    }
    std::fflush(stdout);
    for (const WinFigures& f : figures) {
        // A choosing more than the win needs is one the highlight made on the wrong choice.
        if (f.fewestChoosings >= 0) {
            EXPECT_EQ(f.choosings, f.fewestChoosings) << f.game;
        }
    }
}

TEST_F(SwitchPlayerTest, TwoSwitchesWinEveryGameWithSpaceAndEnterThenLeaveByTheDoor) {
    SwitchSettings two;
    two.mode = SwitchMode::TwoSwitches;
    const std::vector<WinFigures> figures = PlayEverything(two);
    PrintFigures("Two switches (Space steps, Enter chooses), each press held 80 ms:", figures, false);
    ASSERT_EQ(figures.size(), WinsInAll());
    for (const WinFigures& f : figures) {
        // Every choosing is one Enter; a mouse never needs more choosings than a switch.
        EXPECT_GE(f.presses, f.choosings) << f.game;
        EXPECT_LE(f.mouseClicks, f.presses) << f.game << ": a switch needs at least a press per click";
    }
}

TEST_F(SwitchPlayerTest, OneSwitchAtTwoSecondsAStepWinsEveryGameWithSpaceAloneThenLeavesByTheDoor) {
    SwitchSettings one;
    one.mode = SwitchMode::OneSwitch;
    one.stepMilliseconds = 2000;
    const std::vector<WinFigures> figures = PlayEverything(one);
    PrintFigures("One switch (Space chooses), the highlight stepping every 2 s:", figures, true);
    ASSERT_EQ(figures.size(), WinsInAll());
    for (const WinFigures& f : figures) {
        EXPECT_EQ(f.presses, f.choosings) << f.game << ": with one switch every press chooses";
    }
}

}  // namespace
