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
set(TAVREL_PCH_guitest ${TAVREL_PCH_widgets} <QTemporaryDir> <QTest> <gtest/gtest.h> <gmock/gmock.h>)

function(tavrel_speed_up target kind)
    if(NOT TAVREL_FAST_BUILD)
        return()
    endif()
    get_property(base GLOBAL PROPERTY TAVREL_PCH_BASE_${kind})
    if(base)
        target_precompile_headers(${target} REUSE_FROM ${base})
    else()
        target_precompile_headers(${target} PRIVATE ${TAVREL_PCH_${kind}})
        set_property(GLOBAL PROPERTY TAVREL_PCH_BASE_${kind} ${target})
    endif()
    if(TAVREL_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
    endif()
endfunction()
