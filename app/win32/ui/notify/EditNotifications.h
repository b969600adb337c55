// The services the edit view's notifications call on, for this window: the
// chrome refreshes and document state are live; the editing aids of the
// editing commands are reached through hooks that stay empty until they exist.
#pragma once

#include "app/core/ui/NotificationHandler.h"

#include <functional>
#include <memory>

namespace Korvelin::App {

std::unique_ptr<NotificationServices> MakeEditNotificationServices();

} // namespace Korvelin::App
