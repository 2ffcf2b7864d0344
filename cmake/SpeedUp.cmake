# Build time: precompiled headers for the Qt, standard and GoogleTest headers nearly every
# file includes, and unity builds (several sources compiled as one), both behind
# TAVREL_FAST_BUILD. Targets of one kind share one precompiled header, built by the first
# target of that kind; every target of a kind has the same compile flags and definitions.

set(TAVREL_PCH_core
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject>
    <QRegularExpression> <QSet> <QString> <QStringList> <QStringView> <QVariant>
    <algorithm> <functional> <memory> <optional> <utility> <vector>)
set(TAVREL_PCH_widgets ${TAVREL_PCH_core}
    <QAbstractItemModel> <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog>
    <QDialogButtonBox> <QHBoxLayout> <QLabel> <QLineEdit> <QMenu> <QPushButton>
    <QTextEdit> <QTreeView> <QVBoxLayout> <QWidget>)
set(TAVREL_PCH_test ${TAVREL_PCH_core} <QTemporaryDir> <gtest/gtest.h> <gmock/gmock.h>)
set(TAVREL_PCH_bench ${TAVREL_PCH_core} <benchmark/benchmark.h>)
set(TAVREL_PCH_forumsim ${TAVREL_PCH_core} <httplib.h>)
set(TAVREL_PCH_guitest ${TAVREL_PCH_widgets} <QTemporaryDir> <QTest> <gtest/gtest.h> <gmock/gmock.h>)

# Sources with file-local names that clash with a neighbour's in a unity batch: they are
# compiled on their own.
set(TAVREL_UNITY_ALONE
    src/store/UncutPages.cpp
    tests/app/compose/MyDeskReply_test.cpp
    tests/ui/browse/MyDeskList_guitest.cpp
    tests/ui/browse/ReadMarks_guitest.cpp
    tests/ui/compose/MyDeskReplyPatrol_guitest.cpp
    tests/ui/compose/MyDeskReply_guitest.cpp
    tests/ui/settings/ForumTopRefresh_guitest.cpp
    tests/ui/settings/SettingsPanel_guitest.cpp
    tools/forumsim/ForumGenerator.cpp
    src/app/browse/ShownText.cpp
    src/store/BoardLogFile.cpp
    src/store/CommunicationSettings.cpp
    src/store/ForumTopEntry.cpp
    src/store/MyDeskMessage.cpp
    src/store/NoReplaceFile.cpp
    src/store/PatrolEntry.cpp
    src/store/PlistDocument.cpp
    src/store/PreferenceValue.cpp
    src/store/PropertyList.cpp
    src/ui/settings/SettingsOptionsPage.cpp
    src/uitexts/UiTextsJapanese.cpp
    tests/app/compose/MessageEditorOpening_test.cpp
    tests/app/compose/MyDeskEditorOpening_test.cpp
    tests/app/export/MessageAddress_test.cpp
    tests/app/find/SearchIndexDamage_test.cpp
    tests/app/find/TextFinder_test.cpp
    tests/app/maintenance/ExpiryDeletion_test.cpp
    tests/app/maintenance/MessageFieldsReextraction_test.cpp
    tests/comm/LoginRefusal_test.cpp
    tests/comm/TransferArguments_test.cpp
    tests/logcutter/MyDeskPage_test.cpp
    tests/logcutter/TavrelSplit_itest.cpp
    tests/store/Comparisons_test.cpp
    tests/text/HalfWidthKana_test.cpp
    tests/text/TextScanner_test.cpp
    tests/ui/compose/CommentFromEditor_guitest.cpp
    tests/ui/compose/MessageEditor_guitest.cpp
    tests/ui/compose/MyDeskMessageEditor_guitest.cpp
    tests/ui/compose/TemplatesAndSignatures_guitest.cpp
    tests/ui/export/Export_guitest.cpp
    tests/ui/lists/BoardLists_guitest.cpp
    tests/ui/settings/SettingsFileList_guitest.cpp
    tests/ui/settings/SettingsPanel_guitest.cpp)

function(tavrel_speed_up target kind)
    # Test code is not what runs fast: unoptimised, it compiles in about two thirds of the
    # time, while the libraries under test keep the build type's optimisation.
    if(kind STREQUAL "test" OR kind STREQUAL "guitest")
        target_compile_options(${target} PRIVATE -O0)
    endif()
    if(TAVREL_FAST_BUILD)
        get_property(base GLOBAL PROPERTY TAVREL_PCH_BASE_${kind})
        if(base)
            target_precompile_headers(${target} REUSE_FROM ${base})
        else()
            target_precompile_headers(${target} PRIVATE ${TAVREL_PCH_${kind}})
            set_property(GLOBAL PROPERTY TAVREL_PCH_BASE_${kind} ${target})
        endif()
    endif()
    if(TAVREL_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
        # Included into a unity source, a test fixture in an anonymous namespace looks to GCC
        # like a header's type (-Wsubobject-linkage), which it is not.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
        get_target_property(sources ${target} SOURCES)
        foreach(source IN LISTS sources)
            foreach(alone IN LISTS TAVREL_UNITY_ALONE)
                if(source MATCHES "${alone}$")
                    set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
                endif()
            endforeach()
        endforeach()
    endif()
endfunction()
