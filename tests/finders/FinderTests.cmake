set(VESK_FINDER_TESTS
  FinderStandIn.cpp FinderStandIn.h
  FinderTest.cpp FinderTest.h
  ItemPickListTest.cpp
  ListPickListTest.cpp
  PickListColumnsTest.cpp
  PickListSortComboTest.cpp
  TablePickListTest.cpp
  TypedCodeTest.cpp)
