# setup.py: the wheel of the package sobrel, its C part linked with the
# static libsobrel so that the wheel needs no library of its own. Built by
# "tools/dev.sh wheel", which builds libsobrel.a first and copies this
# folder, LICENSE and FONT.md to a folder of the build; SOBREL_TREE names
# the top of the project (the header and the version), SOBREL_LIBRARY the
# libsobrel.a to link.
import os
import re

from setuptools import Extension, setup

here = os.path.dirname(os.path.abspath(__file__))
tree = os.path.abspath(os.environ.get("SOBREL_TREE", os.path.join(here, "..")))
library = os.path.abspath(
    os.environ.get("SOBREL_LIBRARY", os.path.join(tree, "build", "release", "libsobrel.a"))
)
if not os.path.isfile(library):
    raise SystemExit(f"setup.py: no {library}: build the target sobrel_static first")

# The version is the project's.
with open(os.path.join(tree, "CMakeLists.txt"), encoding="utf-8") as f:
    version = re.search(r"project\(sobrel VERSION ([0-9.]+)", f.read()).group(1)

with open(os.path.join(here, "README.md"), encoding="utf-8") as f:
    readme = f.read()

setup(
    name="sobrel",
    version=version,
    description="Text as large banner letters, as sobrel-utf8 prints it",
    long_description=readme,
    long_description_content_type="text/markdown",
    license="MIT; the font's notice in FONT.md",
    license_files=["LICENSE", "FONT.md"],
    python_requires=">=3.9",
    packages=["sobrel"],
    package_data={"sobrel": ["py.typed", "*.pyi"]},
    ext_modules=[
        Extension(
            "sobrel._sobrel",
            sources=["sobrel/_sobrel.c"],
            include_dirs=[os.path.join(tree, "include")],
            extra_objects=[library],
            # The library's names stay inside the module; it takes the
            # lock and the loader from the C library.
            extra_link_args=["-Wl,--exclude-libs,ALL"],
            libraries=["pthread", "dl"],
            extra_compile_args=["-std=c11", "-Wall", "-Wextra", "-Werror"],
        )
    ],
    classifiers=[
        "Programming Language :: Python :: 3",
        "Programming Language :: C",
        "License :: OSI Approved :: MIT License",
        "Operating System :: POSIX :: Linux",
    ],
)
