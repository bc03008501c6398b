#pragma once
// The sticky notes on the desktop as one: the pinned notes of a period
// brought back (ShowPinnedNotes), every open sticky note taken off the
// desktop ("結束已存在") or hidden ("隱藏已存的").
#include "planner/calendar/CalendarMath.h"
#include "planner/notes/PinnedNotes.h"

namespace planner {

class NoteWindows;

// Opens every pinned note of the period (as OpenNote with its flash: one
// already open is brought forward, a sticky one flashed).
void ShowPinnedNotes(NoteWindows& windows, notes::PinnedPeriod period, const calendar::Date& today);

// "結束已存在": asks; on "OK" every open pinned note is stored unpinned and
// closed (a short sticky note at its expanded size). False on "NO".
bool TakeStickyNotesOff(NoteWindows& windows);

// "隱藏已存的": every open pinned note closes still pinned: a short sticky
// note stored as it is, one with changes asks first, any other at once.
void HideStickyNotes(NoteWindows& windows);

}  // namespace planner
