set(VESK_FINDER_SOURCES
  FinderEvents.cpp FinderEvents.h
  FinderPanel.cpp FinderPanel.h
  FinderRoom.cpp FinderRoom.h
  FinderWindow.cpp FinderWindow.h
  ItemPickList.cpp ItemPickList.h
  ListPickList.cpp ListPickList.h
  ModelSlots.cpp ModelSlots.h
  OptionPickLists.cpp OptionPickLists.h
  PickListColumns.cpp PickListColumns.h
  PickListFind.cpp PickListFind.h
  PickListSortCombo.cpp PickListSortCombo.h
  PickListSorts.cpp PickListSorts.h
  TablePickList.cpp TablePickList.h
  TypedCode.cpp TypedCode.h)
