# The group selection window: sources and layouts, activation, commands, the opener, list deletion.
set(VESK_GROUP_SELECT_TESTS
  GroupSelectFixture.cpp GroupSelectFixture.h
  GroupSelectCatalogueTest.cpp
  GroupSelectWindowTest.cpp
  GroupSelectCommandsTest.cpp
  GroupSelectListDeletionTest.cpp)
