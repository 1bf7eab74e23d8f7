#pragma once
// User-interface widgets: canvas and rect layout, images, text, buttons, hold buttons,
// sliders, canvas groups, scroll areas and the on-screen touch controls.
namespace fc {
void registerUiClasses();
}
