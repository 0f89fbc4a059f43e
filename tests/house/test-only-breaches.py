#!/usr/bin/env python3
"""Builds, in a temporary folder, a small tree whose classes the program
makes in each of the ways the check knows, and three that break its rule:
a class only a test makes, a listed class that the program now makes and a
listed class that no longer exists. Runs the check of test-made classes on
it and prints its output; CTest compares that with what must be named."""
import os
import subprocess
import sys
import tempfile

source = sys.argv[1]
check = os.path.join(source, 'tools', 'house', 'test-only-classes.py')

FILES = {
    # The program's start: makes the window, which makes the rest.
    'src/app/main.cpp':
        '#include "app/Window.h"\n'
        'int main() { vq::Window window; return window.run(); }\n',
    'src/app/Window.h':
        'namespace vq {\n'
        'class Window : public QWidget\n{\n    Q_OBJECT\npublic:\n'
        '    Window();\n    int run();\nprivate:\n    Settings settings;\n};\n}\n',
    'src/app/Window.cpp':
        '#include "app/Window.h"\n'
        'namespace vq {\n'
        '// Once it made a new OrphanModel(this) here; a comment makes nothing.\n'
        'Window::Window() { auto *page = new PageView(this); Reporter::install(); }\n'
        'int Window::run() { auto tool = std::make_unique<Tool>(); return Shape::area(3) + QList<Point>().size(); }\n'
        '}\n',
    # Made by name with new, a member and a subclass.
    'src/app/Settings.h': 'namespace vq {\nclass Settings\n{\npublic:\n    Settings();\n    virtual ~Settings();\n};\n}\n',
    'src/app/PageView.h':
        'namespace vq {\nclass ViewBase : public QWidget\n{\n    Q_OBJECT\n};\n'
        'class PageView : public ViewBase\n{\n    Q_OBJECT\npublic:\n    explicit PageView(QWidget *parent);\n};\n}\n',
    # A static factory in its own files, called from elsewhere.
    'src/app/Reporter.h':
        'namespace vq {\nclass Reporter : public QObject\n{\n    Q_OBJECT\npublic:\n'
        '    static void install();\n    void report(const QString &text);\nprivate:\n    Reporter() = default;\n};\n}\n',
    'src/app/Reporter.cpp':
        '#include "app/Reporter.h"\nnamespace vq {\nvoid Reporter::install() { static Reporter reporter; }\n}\n',
    # A holder of static functions and a plain value, used by the program.
    'src/app/Shape.h': 'namespace vq {\nclass Shape\n{\npublic:\n    static int area(int side);\n};\n'
                       'struct Point\n{\n    int x = 0;\n};\n}\n',
    # Made through a template over it.
    'src/app/Tool.h': 'namespace vq {\nclass Tool\n{\npublic:\n    virtual ~Tool();\n};\n}\n',
    # Only a test makes this model; it makes its own rows.
    'src/app/OrphanModel.h':
        'namespace vq {\nclass OrphanModel : public QObject\n{\n    Q_OBJECT\npublic:\n'
        '    OrphanModel();\n};\n'
        'class OrphanRows\n{\npublic:\n    int count = 0;\n};\n}\n',
    'src/app/OrphanModel.cpp':
        '#include "app/OrphanModel.h"\nnamespace vq {\n'
        'OrphanModel::OrphanModel() { new OrphanRows; }\n}\n',
    # The test makes every class above, so that any the check missed in the
    # program would be named as made only by tests.
    'tests/app/tst_orphan.cpp':
        '#include "app/OrphanModel.h"\n'
        'class Sub : public vq::ViewBase {};\n'
        'void test()\n{\n    vq::OrphanModel model;\n    vq::Settings settings;\n'
        '    vq::Window window;\n    vq::PageView view(nullptr);\n    vq::Reporter reporter;\n'
        '    vq::Shape shape;\n    vq::Point point;\n    vq::Tool tool;\n}\n',
}

with tempfile.TemporaryDirectory() as root:
    for rel, text in FILES.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            f.write(text)
    listed = os.path.join(root, 'listed.txt')
    with open(listed, 'w') as f:
        f.write('# Kept lines.\n'
                'OrphanRows: made only by OrphanModel\n'
                'Settings: once only a test made one\n'
                'GoneModel: removed long ago\n')
    done = subprocess.run([sys.executable, check, '--root', root, '--list', listed],
                          capture_output=True, text=True)
    print(done.stdout, end='')
    print(done.stderr, end='')
    print('exit %d' % done.returncode)
