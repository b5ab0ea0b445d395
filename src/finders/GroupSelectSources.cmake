# The group selection window, its sources and layouts, its opener and the list deletion it runs.
set(VESK_GROUP_SELECT_SOURCES
  DeleteSelectedLists.cpp DeleteSelectedLists.h
  FinderWindows.cpp FinderWindows.h
  GroupSelectCatalogue.cpp GroupSelectCatalogue.h
  GroupSelectLayouts.cpp GroupSelectLayouts.h
  GroupSelection.cpp GroupSelection.h
  OpenGroupSelectWindow.cpp OpenGroupSelectWindow.h
  SelectionWindow.cpp SelectionWindow.h
  frmGroupSelect.cpp frmGroupSelect.h)
