list(APPEND FC_HERO_SOURCES FreeClimb.cpp)
