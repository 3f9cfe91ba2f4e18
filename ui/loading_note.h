#pragma once
// LoadingNote: the loading screen's tip line. When it is created and each time it is enabled it picks one of the
// localised loading notes at random: "loading_note_0" .. "loading_note_<notesCount - 1>".
//
// The picked key goes to the LocalizeText on the same object (its ID), which translates it at once into the text
// widget there (on the loading look, a CanvasText that draws it); without one the key is only kept in noteKey and
// announced by OnNoteChanged. The LocalizeText must be added to the object before
// the LoadingNote, since the note picks as soon as it is created.
#include <string>

#include "engine/core/component.h"
#include "foundation/event.h"
#include "foundation/localizator.h"

namespace UI {

class LoadingNote : public Engine::Component {
public:
    static constexpr const char* kKeyPrefix = LOC_KEY("loading_note_");

    /// How many notes the translations table holds (typically 15); keys run from 0 to notesCount - 1.
    int notesCount = 15;
    /// The key of the note shown, "loading_note_" followed by a number; empty until the first pick.
    std::string noteKey;
    /// Fired with the new key after every pick.
    Brimlark::Event<std::string> OnNoteChanged;

    /// "loading_note_" followed by n in decimal.
    static std::string NoteKey(int n) { return kKeyPrefix + std::to_string(n); }

    void Awake() override { PickNote(); }
    void OnEnable() override { PickNote(); }

private:
    /// Draws n uniformly from 0 .. notesCount - 1 and hands that note's key to the LocalizeText on this object.
    void PickNote();
};

}  // namespace UI
