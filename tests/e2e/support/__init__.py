"""The end-to-end tests' parts, one thing a test owns a module (composed in conftest.py)."""
import sys
from pathlib import Path

# The harness's Python tools (the process tree, the screenshot), shared with its shell tests.
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "harness"))
