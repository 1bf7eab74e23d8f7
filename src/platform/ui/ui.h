#pragma once
// User-interface widgets: buttons with bound operations, text labels.
namespace fc {
void registerUiClasses();
}
