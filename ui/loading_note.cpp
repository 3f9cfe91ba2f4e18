/*
 * Stores the drawn key before passing it on, so OnNoteChanged listeners find noteKey and the label
 * already updated.
 */
#include "ui/loading_note.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "foundation/localize_text.h"

namespace UI {

void LoadingNote::PickNote() {
    noteKey = NoteKey(Engine::Random::Range(0, notesCount));
    if (auto* text = gameObject().GetComponent<Brimlark::LocalizeText>()) text->SetID(noteKey);
    OnNoteChanged.Invoke(noteKey);
}

}  // namespace UI
