graph [
  node [ id 1 graphics [ x 1e300 y 0.0 ] ]
]
