# The Jet SQL translation's tests; the corpus test reads data/jet-sql-texts.txt beside this file.
set(VESK_JET_TESTS
  JetAnalysisTest.cpp
  JetCorpusTest.cpp
  JetExpressionTest.cpp
  JetJoinOrderTest.cpp
  JetStatementTest.cpp
  JetTestDatabase.cpp JetTestDatabase.h
  JetTranslateTest.cpp)
