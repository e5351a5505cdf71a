"""The editors' schemas under content/schema/: what `lumberlane schema` writes today, met by every shipped
content file, and refusing the same field as `lumberlane validate` on broken files.

Run by CTest (label content.schema) with LUMBERLANE (the program) and LUMBERLANE_SOURCE_DIR set. Uses the
Debian python3-jsonschema, installed for /usr/bin/python3 by scripts/bootstrap.
"""

import copy
import filecmp
import json
import os
import shutil
import subprocess
import tempfile
import unittest

import jsonschema

SOURCE_DIR = os.environ.get("LUMBERLANE_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(SOURCE_DIR, "content")
SCHEMAS = os.path.join(CONTENT, "schema")
PROGRAM = os.environ.get("LUMBERLANE", os.path.join(SOURCE_DIR, "build/release/apps/lumberlane/lumberlane"))
REGENERATE = "build/release/apps/lumberlane/lumberlane schema   (from the repository root)"


def content_files(root):
    """Content documents under a folder, relative to it (the schemas themselves are not content)."""
    files = []
    for folder, _, names in os.walk(root):
        for name in names:
            if name.endswith(".json") and not name.endswith(".schema.json"):
                files.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(files)


def schema_name(document):
    """The schema a document should name, by its kind as the loader tells them apart."""
    if "type" in document:
        return str(document["type"]) + ".schema.json"
    nodes = document.get("nodes")
    return "prefab.schema.json" if isinstance(nodes, list) and len(nodes) == 1 else "scene.schema.json"


def expected_schema_value(relative_file):
    folder = os.path.dirname(os.path.join(CONTENT, relative_file))
    with open(os.path.join(CONTENT, relative_file), encoding="utf-8") as file:
        document = json.load(file)
    return os.path.relpath(os.path.join(SCHEMAS, schema_name(document)), folder)


def pointer_token(token):
    return str(token).replace("~", "~0").replace("/", "~1")


def schema_error_pointers(schema, document):
    """The JSON pointer of each field the schema refuses; an unknown key is named itself, as the loader does."""
    pointers = set()
    for error in jsonschema.Draft202012Validator(schema).iter_errors(document):
        pointer = "".join("/" + pointer_token(token) for token in error.absolute_path)
        if error.validator == "additionalProperties" and isinstance(error.instance, dict):
            known = error.schema.get("properties", {})
            for key in error.instance:
                if key not in known:
                    pointers.add(pointer + "/" + pointer_token(key))
        else:
            pointers.add(pointer)
    return pointers


def load_schema(name, folder=SCHEMAS):
    with open(os.path.join(folder, name), encoding="utf-8") as file:
        return json.load(file)


class Current(unittest.TestCase):
    def test_schemas_are_what_the_types_declare_today(self):
        with tempfile.TemporaryDirectory() as fresh:
            result = subprocess.run([PROGRAM, "schema", fresh], capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            written = sorted(os.listdir(fresh))
            self.assertTrue(written, "lumberlane schema wrote nothing")
            shipped = sorted(name for name in os.listdir(SCHEMAS) if name.endswith(".schema.json"))
            stale = []
            for name in sorted(set(written) | set(shipped)):
                if name not in shipped:
                    stale.append(f"content/schema/{name} is missing")
                elif name not in written:
                    stale.append(f"content/schema/{name} belongs to no document kind any more")
                elif not filecmp.cmp(os.path.join(fresh, name), os.path.join(SCHEMAS, name), shallow=False):
                    stale.append(f"content/schema/{name} differs from what the types declare")
            self.assertFalse(stale, "\n".join(stale) + "\nregenerate the schemas: " + REGENERATE)

    def test_every_schema_is_a_valid_draft_2020_12_schema(self):
        for name in sorted(os.listdir(SCHEMAS)):
            with self.subTest(schema=name):
                jsonschema.Draft202012Validator.check_schema(load_schema(name))


class ShippedFiles(unittest.TestCase):
    def test_every_content_file_names_its_schema(self):
        problems = []
        for relative in content_files(CONTENT):
            with open(os.path.join(CONTENT, relative), encoding="utf-8") as file:
                document = json.load(file)
            expected = expected_schema_value(relative)
            if "$schema" not in document:
                problems.append(f'content/{relative} has no "$schema"; add "$schema": "{expected}"')
            elif document["$schema"] != expected:
                problems.append(f'content/{relative} names "{document["$schema"]}"; it should be "{expected}"')
            elif not os.path.isfile(os.path.join(CONTENT, os.path.dirname(relative), expected)):
                problems.append(f"content/{relative}: no schema {expected}; regenerate: " + REGENERATE)
        self.assertTrue(content_files(CONTENT), "no content files found")
        self.assertFalse(problems, "\n".join(problems))

    def test_every_content_file_meets_its_schema(self):
        for relative in content_files(CONTENT):
            with self.subTest(file=relative):
                with open(os.path.join(CONTENT, relative), encoding="utf-8") as file:
                    document = json.load(file)
                schema = load_schema(schema_name(document))
                errors = [
                    f"{error.json_path}: {error.message}"
                    for error in jsonschema.Draft202012Validator(schema).iter_errors(document)
                ]
                self.assertFalse(errors, f"content/{relative}:\n" + "\n".join(errors))


# file, the JSON pointer of the field both must name, the bad value written there.
BROKEN = [
    ("locations/forest.json", "/fields/fogSettings/startDistances/min", "near"),
    ("locations/forest.json", "/fields/environmentSettings/light/intensity", -1),
    ("locations/forest.json", "/fields/levels/0", "levels/forest_01.json"),
    ("prefabs/ui_marker.json", "/nodes/0/components/1/fields/sortingOrdr", 5),
    ("prefabs/ui_marker.json", "/nodes/0/components/2/fields/uiScaleMode", "Stretch"),
    ("prefabs/ui_marker.json", "/nodes/0/components/4/fields/graph", "../graphs/sample.json"),
    ("prefabs/camera_rig.json", "/nodes/0/children/0/components/0/type", "Kamera"),
    ("materials/marker.json", "/fields/colors/0/value", "FFD0"),
    ("settings/physics.json", "/feilds", {}),
    ("graphs/sample.json", "/layers/0/states/1/events/0/time", 1.5),
    ("graphs/sample.json", "/layers/0/states/0/transitions/0/conditions/0/mode", "Whenever"),
]


def set_at(document, pointer, value):
    tokens = [token.replace("~1", "/").replace("~0", "~") for token in pointer.split("/")[1:]]
    target = document
    for token in tokens[:-1]:
        target = target[int(token)] if isinstance(target, list) else target[token]
    last = tokens[-1]
    if isinstance(target, list):
        target[int(last)] = value
    else:
        target[last] = value


class BrokenFiles(unittest.TestCase):
    def test_schema_and_validate_refuse_the_same_field(self):
        for relative, field, value in BROKEN:
            with self.subTest(file=relative, field=field):
                with open(os.path.join(CONTENT, relative), encoding="utf-8") as file:
                    document = json.load(file)
                broken = copy.deepcopy(document)
                set_at(broken, field, value)

                schema_fields = schema_error_pointers(load_schema(schema_name(document)), broken)
                self.assertEqual(schema_fields, {field}, "the schema refuses other fields than expected")

                with tempfile.TemporaryDirectory() as folder:
                    copied = os.path.join(folder, "content")
                    shutil.copytree(CONTENT, copied)
                    with open(os.path.join(copied, relative), "w", encoding="utf-8") as file:
                        json.dump(broken, file, indent=2)
                    result = subprocess.run([PROGRAM, "validate", copied], capture_output=True, text=True)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                lines = [line for line in result.stdout.splitlines() if line.startswith(relative + ": ")]
                self.assertTrue(lines, "validate names no problem in the file:\n" + result.stdout)
                self.assertTrue(
                    lines[0].startswith(f"{relative}: {field}: "),
                    f"validate names another field than the schema ({field}):\n{lines[0]}",
                )


if __name__ == "__main__":
    unittest.main()
