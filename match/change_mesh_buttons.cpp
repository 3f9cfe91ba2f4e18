/*
 * Connects two UI buttons to the current ChangeMesh instance: one sets its changeMesh flag, the
 * other calls OnShopClose, and without an instance a click does nothing. Both components keep
 * their click listener's id in _listener, where -1 means none.
 */
#include "match/change_mesh_buttons.h"

#include "engine/ui/button.h"
#include "match/change_mesh.h"

namespace Gameplay {

void ChangeMeshTrue::openShop() {
    if (ChangeMesh* instance = ChangeMesh::Instance()) instance->changeMesh = true;
}

void ChangeMeshTrue::OnEnable() {
    // The test for a negative id keeps a repeated enable from adding a second listener.
    if (ShopOpenButton && _listener < 0) _listener = ShopOpenButton->AddClickListener([this] { openShop(); });
}

void ChangeMeshTrue::OnDisable() {
    if (ShopOpenButton && _listener >= 0) ShopOpenButton->RemoveClickListener(_listener);
    _listener = -1;
}

void ChangeMeshFalse::CloseShop() {
    if (ChangeMesh* instance = ChangeMesh::Instance()) instance->OnShopClose();
}

void ChangeMeshFalse::OnEnable() {
    if (ShopCloseButton && _listener < 0) _listener = ShopCloseButton->AddClickListener([this] { CloseShop(); });
}

void ChangeMeshFalse::OnDisable() {
    if (ShopCloseButton && _listener >= 0) ShopCloseButton->RemoveClickListener(_listener);
    _listener = -1;
}

}  // namespace Gameplay
