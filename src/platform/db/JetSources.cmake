# The Jet SQL translation: tokenizer, parser, writers and the functions registered in SQLite.
set(VESK_JET_SOURCES
  JetAst.h
  JetFlatten.cpp
  JetFunctions.cpp JetFunctions.h
  JetJoinOrder.cpp JetJoinOrder.h
  JetLike.cpp JetLike.h
  JetParser.cpp JetParser.h
  JetPrinter.cpp JetPrinter.h
  JetReferences.cpp
  JetSelectAnalysis.cpp
  JetSql.cpp
  JetSqliteFunctions.cpp
  JetSqliteWriter.cpp JetSqliteWriter.h
  JetTokenizer.cpp JetTokenizer.h
  JetTypes.cpp JetTypes.h)
