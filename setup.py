"""Builds the zentformats Python package from the checkout with the project's CMake build:
the compiled module (holding the library's formats), and beside it the host stand-in libraries
it loads, found through the module's $ORIGIN run path.

    python3 -m pip install --no-build-isolation .
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = os.path.dirname(os.path.abspath(__file__))


def project_version():
    """The version's one home, the exported header frame/Version.h, as CMake reads it."""
    text = open(os.path.join(HERE, "frame", "Version.h")).read()
    return ".".join(re.search(r"^#define ZENT_FORMATS_VERSION_%s ([0-9]+)$" % part, text,
                              re.M).group(1) for part in ("MAJOR", "MINOR", "PATCH"))


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        package = os.path.dirname(os.path.abspath(self.get_ext_fullpath(ext.name)))
        build = os.path.abspath(os.path.join(self.build_temp, "cmake"))
        jobs = os.environ.get("JOBS", str(min(os.cpu_count() or 2, 6)))
        subprocess.run(["cmake", "-S", HERE, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
                        "-DZENT_BUILD_TESTS=OFF", "-DZENT_BUILD_PYTHON=ON",
                        "-DPython_EXECUTABLE=" + sys.executable], check=True)
        subprocess.run(["cmake", "--build", build, "--target", "_zentformats", "-j", jobs],
                       check=True)
        with tempfile.TemporaryDirectory() as staged:
            subprocess.run(["cmake", "--install", build, "--component", "python",
                            "--prefix", staged], check=True)
            bundle(staged, package)


def bundle(staged, package):
    """Each library once, under the name the loader asks for: a versioned library's link
    named by its soname stands for the file it points to."""
    os.makedirs(package, exist_ok=True)
    pointed = {os.path.realpath(os.path.join(staged, name)) for name in os.listdir(staged)
               if os.path.islink(os.path.join(staged, name))}
    for name in os.listdir(staged):
        path = os.path.join(staged, name)
        if os.path.islink(path) or path not in pointed:
            shutil.copyfile(os.path.realpath(path), os.path.join(package, name))


setup(
    name="zentformats",
    version=project_version(),
    description="Multiple sequence alignments (MSF, NEXUS, PHYLIP, FASTA, native) read and "
                "written by the zent-formats library",
    package_dir={"": "python"},
    packages=["zentformats"],
    package_data={"zentformats": ["__init__.pyi", "py.typed"]},
    ext_modules=[Extension("zentformats._zentformats", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    python_requires=">=3.7",
    zip_safe=False,
)
