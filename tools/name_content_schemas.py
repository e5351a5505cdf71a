#!/usr/bin/env python3
"""Adds the "$schema" line to every content file that lacks one, naming the schema of its document kind.

Usage: tools/name_content_schemas.py [CONTENT_DIR]   (default: content/ beside this folder)
The line goes right after the opening brace, so the rest of the file keeps its layout.
"""

import json
import os
import sys


def schema_name(document):
    # The loader's own distinction: an asset names its type; one root node is a prefab, more a scene.
    if "type" in document:
        return str(document["type"]) + ".schema.json"
    nodes = document.get("nodes")
    return "prefab.schema.json" if isinstance(nodes, list) and len(nodes) == 1 else "scene.schema.json"


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    schemas = os.path.join(content, "schema")
    for folder, _, names in os.walk(content):
        for name in sorted(names):
            if not name.endswith(".json") or name.endswith(".schema.json"):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as file:
                text = file.read()
            document = json.loads(text)
            if "$schema" in document:
                continue
            value = os.path.relpath(os.path.join(schemas, schema_name(document)), folder)
            brace = text.index("{")
            text = text[: brace + 1] + f'\n  "$schema": "{value}",' + text[brace + 1 :]
            with open(path, "w", encoding="utf-8") as file:
                file.write(text)
            print(f"{os.path.relpath(path, content)}: {value}")


if __name__ == "__main__":
    main()
