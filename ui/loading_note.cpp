#include "ui/loading_note.h"

#include "engine/core/random.h"

namespace UI {

void LoadingNote::PickNote() {
    noteKey = NoteKey(Engine::Random::Range(0, notesCount));
    OnNoteChanged.Invoke(noteKey);
}

}  // namespace UI
