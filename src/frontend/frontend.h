#pragma once
// The front end: the panel framework with its black fades, the main menu with hero
// selection and buying, mode and mission selection, settings and privacy screens.
void registerFrontendClasses();
